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
    <name>CellInput</name>
    <message>
        <source>&quot;%1&quot; is too large: a setting holds numbers from -3.4e38 to 3.4e38.</source>
        <translation>«%1» слишком велико: настройка хранит числа от -3,4e38 до 3,4e38.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is refused: %2.</source>
        <translation>«%1» не принято: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of the choices: %2.</source>
        <translation>«%1» — не из списка: %2.</translation>
    </message>
</context>
<context>
    <name>CellVerdict</name>
    <message>
        <source>Stored as %1: %2.</source>
        <translation>Сохранено как %1: %2.</translation>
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
        <source>Give the selected cells their values of the reference configuration</source>
        <translation>Вернуть выделенным ячейкам значения эталонной конфигурации</translation>
    </message>
    <message>
        <source>Give every cell of this table its value of the reference configuration</source>
        <translation>Вернуть всем ячейкам этой таблицы значения эталонной конфигурации</translation>
    </message>
    <message>
        <source>Hide the rows without a changed setting</source>
        <translation>Скрыть строки без изменённых параметров</translation>
    </message>
    <message>
        <source>&amp;Revert to reference</source>
        <translation>&amp;Вернуть эталонное значение</translation>
    </message>
    <message>
        <source>Revert &amp;table</source>
        <translation>Вернуть всю &amp;таблицу</translation>
    </message>
    <message>
        <source>Show changed &amp;only</source>
        <translation>Только &amp;изменённые</translation>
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
    <message numerus="yes">
        <source>%n measurement(s) of this channel did not fit the new type and were disabled.</source>
        <translation>
            <numerusform>%n измерение этого канала не подходит к новому типу и отключено.</numerusform>
            <numerusform>%n измерения этого канала не подходят к новому типу и отключены.</numerusform>
            <numerusform>%n измерений этого канала не подходят к новому типу и отключены.</numerusform>
        </translation>
    </message>
    <message>
        <source>the self phase timer runs %1 to %2</source>
        <translation>свой таймер фазы — от %1 до %2</translation>
    </message>
    <message>
        <source>a shaft revolution gives 1 to %1 events</source>
        <translation>меток на оборот — от 1 до %1</translation>
    </message>
    <message>
        <source>the hysteresis is never negative</source>
        <translation>гистерезис не бывает отрицательным</translation>
    </message>
    <message>
        <source>The scale factor %1 is kept and now reads %2, not %3.</source>
        <translation>Коэффициент преобразования %1 сохранён и теперь означает %2, а не %3.</translation>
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
    <message>
        <source>a value outside %1 to %2 is replaced by %2</source>
        <translation>значение вне диапазона от %1 до %2 заменяется на %2</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>a time outside %1 to %2 is replaced by %3</source>
        <translation>время вне диапазона от %1 до %2 заменяется на %3</translation>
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
    <message>
        <source>&quot;%1&quot; is not an IPv4 address: four numbers from 0 to 255 separated by dots, like 192.168.0.10.</source>
        <translation>«%1» — не IPv4-адрес: нужны четыре числа от 0 до 255 через точку, например 192.168.0.10.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a subnet mask: its bits must be ones followed by zeros, like 255.255.255.0; a broken mask can cut the module off its network.</source>
        <translation>«%1» — не маска подсети: её единичные биты должны идти подряд перед нулевыми, например 255.255.255.0; неверная маска может отрезать модуль от сети.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a subnet mask: four numbers from 0 to 255 separated by dots, like 255.255.255.0.</source>
        <translation>«%1» — не маска подсети: нужны четыре числа от 0 до 255 через точку, например 255.255.255.0.</translation>
    </message>
    <message>
        <source>node ids are kept modulo 256</source>
        <translation>номер узла хранится по модулю 256</translation>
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
        <source>The clamp value moved to %1 to stay in the range.</source>
        <translation>Значение при сбое перенесено на %1, чтобы остаться в диапазоне.</translation>
    </message>
    <message>
        <source>%1 setpoint levels moved into the range.</source>
        <translation>Уровни уставки «%1» перенесены в диапазон.</translation>
    </message>
    <message>
        <source>The range and the filters now have the defaults of %1.</source>
        <translation>Диапазон и фильтры получили значения по умолчанию для типа «%1».</translation>
    </message>
    <message>
        <source>nX is kept in hundredths</source>
        <translation>nX хранится с точностью до сотых</translation>
    </message>
    <message>
        <source>nX is kept within %1 to %2</source>
        <translation>nX хранится в пределах от %1 до %2</translation>
    </message>
    <message>
        <source>the minimum stays below the maximum (%1)</source>
        <translation>минимум остаётся ниже максимума (%1)</translation>
    </message>
    <message>
        <source>the minimum of %1 is at least %2</source>
        <translation>минимум для типа «%1» — не меньше %2</translation>
    </message>
    <message>
        <source>the maximum stays above the minimum (%1)</source>
        <translation>максимум остаётся выше минимума (%1)</translation>
    </message>
    <message>
        <source>the maximum is never negative</source>
        <translation>максимум не бывает отрицательным</translation>
    </message>
    <message>
        <source>the maximum of %1 is at most %2</source>
        <translation>максимум для типа «%1» — не больше %2</translation>
    </message>
    <message>
        <source>the maximum of %1 is at least %2</source>
        <translation>максимум для типа «%1» — не меньше %2</translation>
    </message>
    <message>
        <source>the clamp value stays within the range, %1 to %2</source>
        <translation>значение при сбое остаётся в диапазоне от %1 до %2</translation>
    </message>
    <message>
        <source>the change threshold is at most %1</source>
        <translation>порог изменения — не больше %1</translation>
    </message>
    <message>
        <source>a cut-off frequency is never negative</source>
        <translation>частота среза не бывает отрицательной</translation>
    </message>
    <message>
        <source>cut-off frequencies are kept in tenths of a hertz</source>
        <translation>частоты среза хранятся с точностью до десятых долей герца</translation>
    </message>
    <message>
        <source>the high-pass cut-off of %1 is at least %2</source>
        <translation>частота среза ФВЧ для типа «%1» — не меньше %2</translation>
    </message>
    <message>
        <source>the low-pass cut-off of %1 is at most %2</source>
        <translation>частота среза ФНЧ для типа «%1» — не больше %2</translation>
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
    <message>
        <source>a setpoint level of %1 is at least %2</source>
        <translation>уровень уставки для типа «%1» — не меньше %2</translation>
    </message>
    <message>
        <source>setpoint levels stay within the measurement&apos;s range, %1 to %2</source>
        <translation>уровни уставок остаются в диапазоне измерения, от %1 до %2</translation>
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
        <source>Remove measurement</source>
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
    <message>
        <source>the bounce time is %1 to %2</source>
        <translation>время дребезга — от %1 до %2</translation>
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
