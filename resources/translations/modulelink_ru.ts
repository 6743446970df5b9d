<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Dral_ICPConnection</name>
    <message>
        <source>Open connection</source>
        <translation>Открыть соединение</translation>
    </message>
    <message>
        <source>Close connection</source>
        <translation>Закрыть соединение</translation>
    </message>
    <message>
        <source>Read module configuration</source>
        <translation>Чтение конфигурации модуля</translation>
    </message>
    <message>
        <source>Write module configuration</source>
        <translation>Запись конфигурации модуля</translation>
    </message>
    <message>
        <source>Restart module</source>
        <translation>Перезапуск модуля</translation>
    </message>
    <message>
        <source>Read waveform</source>
        <translation>Чтение формы сигнала</translation>
    </message>
    <message>
        <source>Read spectr</source>
        <translation>Чтение спектра</translation>
    </message>
    <message>
        <source>Read device info</source>
        <translation>Чтение информации об устройстве</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>Ожидание...</translation>
    </message>
    <message>
        <source>Cannot setup connection to module</source>
        <translation>Не удалось установить соединение с модулем</translation>
    </message>
    <message>
        <source>Cannot read device mode</source>
        <translation>Не удалось прочитать режим устройства</translation>
    </message>
    <message>
        <source>Device is not in work mode</source>
        <translation>Устройство не в рабочем режиме</translation>
    </message>
    <message>
        <source>Cannot read device information</source>
        <translation>Не удалось прочитать информацию об устройстве</translation>
    </message>
    <message>
        <source>Unsupported device type</source>
        <translation>Неподдерживаемый тип устройства</translation>
    </message>
    <message>
        <source>Module connection lost</source>
        <translation>Соединение с модулем потеряно</translation>
    </message>
</context>
</TS>
