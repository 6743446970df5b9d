<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DecimalSpinBox</name>
    <message>
        <source>Stored as %1: this field rounds to %2 decimal places.</source>
        <translation>Сохранено как %1: поле округляет до %2 знаков после запятой.</translation>
    </message>
</context>
<context>
    <name>QtLingo</name>
    <message>
        <source>Set system language</source>
        <translation>Установить язык системы</translation>
    </message>
    <message>
        <source>Set russian language</source>
        <translation>Установить русский язык</translation>
    </message>
    <message>
        <source>Set english language</source>
        <translation>Установить английский язык</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Системный</translation>
    </message>
    <message>
        <source>&amp;Russian</source>
        <translation>&amp;Русский</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
</context>
<context>
    <name>SpinBoxNote</name>
    <message>
        <source>%1 is outside the allowed range, %2 to %3.</source>
        <translation>%1 — вне допустимого диапазона: от %2 до %3.</translation>
    </message>
</context>
</TS>
