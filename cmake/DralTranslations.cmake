# Russian catalogs: each catalog is compiled by lrelease from one or more
# per-folder .ts sources into the "translations" directory next to the programs.
# Qt's own Russian catalog is placed there as "qt".
get_target_property(DRAL_QMAKE Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${DRAL_QMAKE} -query QT_INSTALL_TRANSLATIONS
                OUTPUT_VARIABLE DRAL_QT_TRANSLATIONS OUTPUT_STRIP_TRAILING_WHITESPACE)
get_target_property(DRAL_LRELEASE Qt5::lrelease IMPORTED_LOCATION)
get_target_property(DRAL_LUPDATE Qt5::lupdate IMPORTED_LOCATION)
set(DRAL_TS_DIR ${CMAKE_SOURCE_DIR}/resources/translations)

# dral_add_catalog(<base name> TS <folder>_ru.ts ...)
function(dral_add_catalog name)
    cmake_parse_arguments(ARG "" "" "TS" ${ARGN})
    set(inputs)
    foreach(ts ${ARG_TS})
        list(APPEND inputs ${DRAL_TS_DIR}/${ts})
    endforeach()
    set(qm ${DRAL_TRANSLATIONS_DIR}/${name}_ru.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${DRAL_TRANSLATIONS_DIR}
        COMMAND ${DRAL_LRELEASE} -silent ${inputs} -qm ${qm}
        DEPENDS ${inputs} VERBATIM)
    set_property(GLOBAL APPEND PROPERTY DRAL_CATALOG_FILES ${qm})
endfunction()

# dral_add_ts_update(<folder>_ru.ts <source folders>...): sources of one .ts file,
# refreshed on purpose by the "translations-update" target.
function(dral_add_ts_update ts)
    set(dirs)
    foreach(d ${ARGN})
        list(APPEND dirs ${CMAKE_SOURCE_DIR}/${d})
    endforeach()
    # One command per list entry: the sources are joined with blanks, not list separators.
    string(REPLACE ";" " " spaced "${dirs}")
    set_property(GLOBAL APPEND PROPERTY DRAL_TS_UPDATES
        "${DRAL_LUPDATE} -silent -no-obsolete -locations none ${spaced} -ts ${DRAL_TS_DIR}/${ts}")
    string(REPLACE ";" "|" joined "${dirs}")
    set_property(GLOBAL APPEND PROPERTY DRAL_TS_SOURCES "${ts}=${joined}")
endfunction()
