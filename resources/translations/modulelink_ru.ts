<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Dral_ICPConnection</name>
    <message>
        <source>Open connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read module configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write module configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read spectr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read device info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot setup connection to module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read device mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is not in work mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read device information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module connection lost</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
