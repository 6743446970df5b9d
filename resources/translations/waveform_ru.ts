<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PlotPanel</name>
    <message>
        <source>Logarithmic amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the whole curve again. Zoom: mouse wheel or drag a rectangle; pan: Shift and drag; right click: whole curve.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SamplePlot</name>
    <message>
        <source>%1: %2
%3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time, ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency, Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaveformWindow</name>
    <message>
        <source>Operation fail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no complete data arrived (the transfer broke off or the module answered another request); the previous plot is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation done successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connected module records no waveforms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected to a module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The module sent no samples.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n sample(s) are not numbers (NaN or infinite) and are not shown.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No waveform read yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Channel %1, waveform id %2: %n sample(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ms acquisition time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acquisition time unknown, axis in samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No spectrum read yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Channel %1, spectrum type %2: %n line(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Hz per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line width unknown, axis in lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform and spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform &amp;id:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read &amp;waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum &amp;type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read &amp;spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;peat every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the last read for a live view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Acquisition time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform acquisition time configured in the module; it scales the time axis. Filled in when the configuration is read from the module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency step between two spectrum lines; unknown shows line numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
