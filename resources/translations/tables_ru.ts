<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BoolBoxEditorDelegate</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>ChangeMarks</name>
    <message>
        <source>Reference: not in use</source>
        <translation>Эталон: не используется</translation>
    </message>
    <message>
        <source>Reference: %1</source>
        <translation>Эталон: %1</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>Reference: %1 (not in use)</source>
        <translation>Эталон: %1 (не используется)</translation>
    </message>
</context>
<context>
    <name>ChangeMarksActions</name>
    <message>
        <source>Revert to reference</source>
        <translation>Вернуть эталонное значение</translation>
    </message>
    <message>
        <source>Give the selected cells their values of the reference configuration</source>
        <translation>Вернуть выделенным ячейкам значения эталонной конфигурации</translation>
    </message>
    <message>
        <source>Revert table</source>
        <translation>Вернуть всю таблицу</translation>
    </message>
    <message>
        <source>Give every cell of this table its value of the reference configuration</source>
        <translation>Вернуть всем ячейкам этой таблицы значения эталонной конфигурации</translation>
    </message>
    <message>
        <source>Show changed only</source>
        <translation>Только изменённые</translation>
    </message>
    <message>
        <source>Hide the rows without a changed setting</source>
        <translation>Скрыть строки без изменённых параметров</translation>
    </message>
</context>
<context>
    <name>ChannelsBaseModel</name>
    <message>
        <source>mV/g</source>
        <translation>мВ/g</translation>
    </message>
    <message>
        <source>V/mm</source>
        <translation>В/мм</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Channel Type</source>
        <translation>Тип канала</translation>
    </message>
    <message>
        <source>SensorPower</source>
        <translation>Питание датчика</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>Коэфф. преобразования</translation>
    </message>
    <message>
        <source>Phase Trigger Source Node</source>
        <translation>Узел фазовой метки</translation>
    </message>
    <message>
        <source>Phase Trigger Source Chan Num</source>
        <translation>Канал фазовой метки</translation>
    </message>
    <message>
        <source>Self phase timer</source>
        <translation>Свой таймер фазы</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Events per Revolution</source>
        <translation>Меток на оборот</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>Phase Trigger Polarity</source>
        <translation>Полярность метки</translation>
    </message>
</context>
<context>
    <name>ChannelsViewWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Phase Trigger</source>
        <translation>Фазовая метка</translation>
    </message>
</context>
<context>
    <name>GeneralCfgModel</name>
    <message>
        <source>Modbus: scaled value</source>
        <translation>Modbus: масштаб значений</translation>
    </message>
    <message>
        <source>Waveform acquisition time (ms)</source>
        <translation>Время записи сигнала (мс)</translation>
    </message>
    <message>
        <source>Parameter Name</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>InterfaceCfgModel</name>
    <message>
        <source>Custom device name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>IP Subnet mask</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>node id</source>
        <translation>Номер узла (id)</translation>
    </message>
    <message>
        <source>Net master</source>
        <translation>Ведущий в сети</translation>
    </message>
    <message>
        <source>Parameter Name</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>MeasurementsAddDialog</name>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Measurement Addition</source>
        <translation>Добавление измерения</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Measurement Type</source>
        <translation>Тип измерения</translation>
    </message>
</context>
<context>
    <name>MeasurementsBaseModel</name>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>nX</source>
        <translation>nX</translation>
    </message>
    <message>
        <source>MaxDeviationSecondChan</source>
        <translation>2-й канал отклонения</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Clamp value</source>
        <translation>Значение при сбое</translation>
    </message>
    <message>
        <source>Change threshold</source>
        <translation>Порог изменения</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>High Pass</source>
        <translation>ФВЧ</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>ФНЧ</translation>
    </message>
    <message>
        <source>Channel %1, measurement %2: the type %3 is not one of channel type %4. The module may not measure it; change the measurement&apos;s type or the channel&apos;s type.</source>
        <translation>Канал %1, измерение %2: тип %3 не относится к типу канала «%4». Модуль может его не измерять; измените тип измерения или тип канала.</translation>
    </message>
</context>
<context>
    <name>MeasurementsSetpointModel</name>
    <message>
        <source>Danger</source>
        <translation>Авария</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Under</source>
        <translation>Нижний</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>Верхний</translation>
    </message>
</context>
<context>
    <name>MeasurementsViewWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Add measurement</source>
        <translation>Добавить измерение</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>Remove Measurement</source>
        <translation>Удалить измерение</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Setpoints</source>
        <translation>Уставки</translation>
    </message>
    <message>
        <source>Measurents removal</source>
        <translation>Удаление измерений</translation>
    </message>
    <message>
        <source>Remove all selected measurements (count - %1)?</source>
        <translation>Удалить все выбранные измерения (количество – %1)?</translation>
    </message>
</context>
<context>
    <name>RelayModel</name>
    <message>
        <source>Channel</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>ActiveStateFix</source>
        <translation>Фиксация срабатывания</translation>
    </message>
    <message>
        <source>Bounce(ms)</source>
        <translation>Дребезг (мс)</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Event logic differs from the reference (relay %1).</source>
        <translation>Логика события отличается от эталонной (реле %1).</translation>
    </message>
</context>
<context>
    <name>TableCopyAction</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy selected text</source>
        <translation>Копировать выделенный текст</translation>
    </message>
</context>
</TS>
