<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewerOptions</name>
    <message>
        <source>Shows the live state of vibration-monitoring modules.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port of the status datagrams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid port: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
