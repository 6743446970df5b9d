<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ReportDocument</name>
    <message>
        <source>Commissioning report</source>
        <translation>Протокол пусконаладки</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Module type</source>
        <translation>Тип модуля</translation>
    </message>
    <message>
        <source>Device text</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Встроенное ПО</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Node id</source>
        <translation>Номер узла (id)</translation>
    </message>
    <message>
        <source>Configuration fingerprint (CRC-32)</source>
        <translation>Контрольная сумма конфигурации (CRC-32)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>under %1</source>
        <translation>нижний %1</translation>
    </message>
    <message>
        <source>upper %1</source>
        <translation>верхний %1</translation>
    </message>
    <message>
        <source>Measurements and setpoints</source>
        <translation>Измерения и уставки</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Авария</translation>
    </message>
    <message>
        <source>Relays and their event logic</source>
        <translation>Реле и логика их событий</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Settings that differ from the defaults</source>
        <translation>Параметры, отличающиеся от значений по умолчанию</translation>
    </message>
    <message>
        <source>All settings have their default values.</source>
        <translation>Все параметры имеют значения по умолчанию.</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>As found / as left</source>
        <translation>До и после наладки</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>До наладки</translation>
    </message>
    <message>
        <source>As left</source>
        <translation>После наладки</translation>
    </message>
    <message>
        <source>Sign-off</source>
        <translation>Подписи</translation>
    </message>
    <message>
        <source>Prepared</source>
        <translation>Составил</translation>
    </message>
    <message>
        <source>Checked</source>
        <translation>Проверил</translation>
    </message>
    <message>
        <source>Approved</source>
        <translation>Утвердил</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>Роль</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Подпись</translation>
    </message>
    <message>
        <source>Event logic of %1</source>
        <translation>Логика события: %1</translation>
    </message>
</context>
<context>
    <name>ReportIdentity</name>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
</context>
<context>
    <name>ReportPdf</name>
    <message>
        <source>Commissioning report</source>
        <translation>Протокол пусконаладки</translation>
    </message>
    <message>
        <source>Page %1 of %2 · fingerprint %3</source>
        <translation>Страница %1 из %2 · контрольная сумма %3</translation>
    </message>
</context>
<context>
    <name>ReportRows</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>%1 / Measurement %2</source>
        <translation>%1 / измерение %2</translation>
    </message>
    <message>
        <source>Relay %1</source>
        <translation>Реле %1</translation>
    </message>
</context>
<context>
    <name>ReportSchemeObject</name>
    <message>
        <source>(not connected)</source>
        <translation>(не подключено)</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>НЕ</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Self</source>
        <translation>Свой узел</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Chan %1: measure num %2</source>
        <translation>Канал %1: измерение № %2</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>NodeID</source>
        <translation>ID узла</translation>
    </message>
</context>
</TS>
