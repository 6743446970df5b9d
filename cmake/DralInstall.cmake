# Installation and the Debian package: programs into bin/, catalogs into
# share/dral-tools/translations (where QtLingo looks from bin/), icons into the
# hicolor theme, desktop entries, AppStream metadata and manual pages.
include(GNUInstallDirs)

set(DRAL_PACKAGE_NAME dral-tools)
set(DRAL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${DRAL_PACKAGE_NAME})

# The stand-in firmware tool is a test double and is never installed.
set(DRAL_INSTALLED_PROGRAMS DRAL_Configurator DRAL_RODUded dral-vcfg dral-module dral-module-sim)
if(TARGET dral-status-bridge)
    list(APPEND DRAL_INSTALLED_PROGRAMS dral-status-bridge)
endif()
install(TARGETS ${DRAL_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The status bridge as a system service, and its options in /etc (a conffile).
if(TARGET dral-status-bridge)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/systemd/dral-status-bridge.service
                  ${CMAKE_SOURCE_DIR}/resources/systemd/dral-status-bridge@.service
            DESTINATION /lib/systemd/system)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/systemd/status-bridge.conf DESTINATION /etc/dral)
endif()

get_property(dral_catalogs GLOBAL PROPERTY DRAL_CATALOG_FILES)
install(FILES ${dral_catalogs} ${DRAL_TRANSLATIONS_DIR}/qt_ru.qm DESTINATION ${DRAL_SHARE_DIR}/translations)

set(dral_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${dral_desktop}/dral-configurator.desktop ${dral_desktop}/dral-viewer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dral_desktop}/local.dral.Configurator.metainfo.xml ${dral_desktop}/local.dral.Viewer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(GLOB dral_icon_sizes LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/resources/icons/apps
     ${CMAKE_SOURCE_DIR}/resources/icons/apps/*)
foreach(size ${dral_icon_sizes})
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/apps/${size}/dral-configurator.png
                  ${CMAKE_SOURCE_DIR}/resources/icons/apps/${size}/dral-viewer.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# Manual pages of the command-line tools, made from their --help and --version.
# Not in sanitizer builds: their programs report Qt's own leaks at exit.
find_program(DRAL_HELP2MAN help2man)
set(dral_manuals)
if(DRAL_HELP2MAN AND NOT DRAL_SANITIZE)
    set(dral_man_tools
        "DRAL_Configurator|configure vibration-monitoring rack modules over Modbus TCP"
        "DRAL_RODUded|show the live state of vibration-monitoring rack modules"
        "dral-vcfg|check, dump and compare configuration files"
        "dral-module|back up, compare, write and verify modules over Modbus TCP"
        "dral-module-sim|simulated vibration-monitoring module for tests and demonstrations")
    if(TARGET dral-status-bridge)
        list(APPEND dral_man_tools "dral-status-bridge|publish the modules' live status to an MQTT broker")
    endif()
    foreach(entry ${dral_man_tools})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 tool)
        list(GET parts 1 summary)
        set(page ${CMAKE_BINARY_DIR}/man/${tool}.1)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    ${DRAL_HELP2MAN} --no-info --no-discard-stderr --name=${summary} --section=1
                    --output=${page} $<TARGET_FILE:${tool}>
            COMMAND gzip -9nf ${page}
            DEPENDS ${tool} VERBATIM)
        list(APPEND dral_manuals ${page}.gz)
    endforeach()
    add_custom_target(dral_manuals ALL DEPENDS ${dral_manuals})
    install(FILES ${dral_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Debian packages want a copyright file and a compressed changelog.
set(dral_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${dral_changelog}
    COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/resources/package/changelog' > '${dral_changelog}'"
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/package/changelog VERBATIM)
add_custom_target(dral_changelog ALL DEPENDS ${dral_changelog})
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${dral_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DRAL_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DRAL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dral")
set(CPACK_PACKAGE_CONTACT "Dral tools maintainers <tools@dral.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator and status viewer for vibration-monitoring rack modules")
# The summary is the synopsis line; CPack indents this body and marks its empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "DRAL_Configurator reads the settings of one ICP, PROX or REL module over
Modbus TCP into editable tables and event-logic schemes, writes them back,
restarts the module, keeps configurations in files and updates firmware.

DRAL_RODUded shows the live channel, measurement and relay states that the
modules send as UDP status datagrams.

Command-line tools: dral-vcfg (configuration files), dral-module (backup,
compare, write and verify modules), dral-status-bridge (the modules' live
status published to an MQTT broker) and dral-module-sim (a simulated module).")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/resources/package/conffiles)
include(CPack)
