<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QtLingo</name>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Set system language</source>
        <translation>Установить язык системы</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Set russian language</source>
        <translation>Установить русский язык</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Set english language</source>
        <translation>Установить английский язык</translation>
    </message>
</context>
</TS>
