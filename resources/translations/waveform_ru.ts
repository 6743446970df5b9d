<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PlotPanel</name>
    <message>
        <source>Logarithmic amplitude</source>
        <translation>Логарифмическая амплитуда</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Сбросить масштаб</translation>
    </message>
    <message>
        <source>Show the whole curve again. Zoom: mouse wheel or drag a rectangle; pan: Shift and drag; right click: whole curve.</source>
        <translation>Снова показать всю кривую. Масштаб: колесо мыши или выделение прямоугольника; сдвиг: перетаскивание с Shift; правая кнопка: вся кривая.</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Экспорт CSV...</translation>
    </message>
    <message>
        <source>Export PNG...</source>
        <translation>Экспорт PNG...</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export as PNG</source>
        <translation>Экспорт в PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Изображения PNG (*.png)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Ошибка экспорта</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
</context>
<context>
    <name>SamplePlot</name>
    <message>
        <source>%1: %2
%3: %4</source>
        <translation>%1: %2
%3: %4</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Time, ms</source>
        <translation>Время, мс</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Frequency, Hz</source>
        <translation>Частота, Гц</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Отсчёт</translation>
    </message>
</context>
<context>
    <name>WaveformWindow</name>
    <message>
        <source>Operation failed.</source>
        <translation>Операция не выполнена.</translation>
    </message>
    <message>
        <source>no complete data arrived (the transfer broke off or the module answered another request); the previous plot is kept.</source>
        <translation>полные данные не получены (передача прервалась или модуль ответил на другой запрос); предыдущий график сохранён.</translation>
    </message>
    <message>
        <source>Operation done successfully</source>
        <translation>Операция выполнена успешно</translation>
    </message>
    <message>
        <source>The connected module records no waveforms.</source>
        <translation>Подключённый модуль не записывает сигналы.</translation>
    </message>
    <message>
        <source>Not connected to a module.</source>
        <translation>Нет подключения к модулю.</translation>
    </message>
    <message>
        <source>The module sent no samples.</source>
        <translation>Модуль не передал ни одного отсчёта.</translation>
    </message>
    <message numerus="yes">
        <source>%n sample(s) are not numbers (NaN or infinite) and are not shown.</source>
        <translation>
            <numerusform>%n отсчёт не является числом (NaN или бесконечность) и не показан.</numerusform>
            <numerusform>%n отсчёта не являются числами (NaN или бесконечность) и не показаны.</numerusform>
            <numerusform>%n отсчётов не являются числами (NaN или бесконечность) и не показаны.</numerusform>
        </translation>
    </message>
    <message>
        <source>No waveform read yet.</source>
        <translation>Сигнал ещё не прочитан.</translation>
    </message>
    <message numerus="yes">
        <source>Channel %1, waveform id %2: %n sample(s)</source>
        <translation>
            <numerusform>Канал %1, сигнал %2: %n отсчёт</numerusform>
            <numerusform>Канал %1, сигнал %2: %n отсчёта</numerusform>
            <numerusform>Канал %1, сигнал %2: %n отсчётов</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ms acquisition time</source>
        <translation>время записи %1 мс</translation>
    </message>
    <message>
        <source>acquisition time unknown, axis in samples</source>
        <translation>время записи неизвестно, ось в отсчётах</translation>
    </message>
    <message>
        <source>No spectrum read yet.</source>
        <translation>Спектр ещё не прочитан.</translation>
    </message>
    <message numerus="yes">
        <source>Channel %1, spectrum type %2: %n line(s)</source>
        <translation>
            <numerusform>Канал %1, тип спектра %2: %n линия</numerusform>
            <numerusform>Канал %1, тип спектра %2: %n линии</numerusform>
            <numerusform>Канал %1, тип спектра %2: %n линий</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Hz per line</source>
        <translation>%1 Гц на линию</translation>
    </message>
    <message>
        <source>line width unknown, axis in lines</source>
        <translation>ширина линии неизвестна, ось в линиях</translation>
    </message>
    <message>
        <source>Waveform and spectrum</source>
        <translation>Сигнал и спектр</translation>
    </message>
    <message>
        <source>&amp;Channel:</source>
        <translation>&amp;Канал:</translation>
    </message>
    <message>
        <source>Waveform &amp;id:</source>
        <translation>&amp;Номер сигнала:</translation>
    </message>
    <message>
        <source>Read &amp;waveform</source>
        <translation>Прочитать &amp;сигнал</translation>
    </message>
    <message>
        <source>Spectrum &amp;type:</source>
        <translation>&amp;Тип спектра:</translation>
    </message>
    <message>
        <source>Read &amp;spectrum</source>
        <translation>Прочитать с&amp;пектр</translation>
    </message>
    <message>
        <source>Re&amp;peat every</source>
        <translation>Повто&amp;рять каждые</translation>
    </message>
    <message>
        <source>Repeat the last read for a live view</source>
        <translation>Повторять последнее чтение для наблюдения в реальном времени</translation>
    </message>
    <message>
        <source> s</source>
        <translation> с</translation>
    </message>
    <message>
        <source>&amp;Acquisition time:</source>
        <translation>&amp;Время записи:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Waveform acquisition time configured in the module; it scales the time axis. Filled in when the configuration is read from the module.</source>
        <translation>Время записи сигнала, заданное в модуле; по нему размечается ось времени. Заполняется при чтении конфигурации из модуля.</translation>
    </message>
    <message>
        <source>&amp;Line width:</source>
        <translation>&amp;Ширина линии:</translation>
    </message>
    <message>
        <source> Hz</source>
        <translation> Гц</translation>
    </message>
    <message>
        <source>Frequency step between two spectrum lines; unknown shows line numbers.</source>
        <translation>Шаг частоты между соседними линиями спектра; если он неизвестен, показываются номера линий.</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Сигнал</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <source>Ready to read a waveform or a spectrum.</source>
        <translation>Можно читать сигнал или спектр.</translation>
    </message>
</context>
</TS>
