<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ChannelSettings</name>
    <message>
        <source>Acceleration</source>
        <translation>Ускорение</translation>
    </message>
    <message>
        <source>Radial Vibration</source>
        <translation>Радиальная вибрация</translation>
    </message>
    <message>
        <source>Phase Trigger</source>
        <translation>Фазовая метка</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Выступ</translation>
    </message>
    <message>
        <source>Notch</source>
        <translation>Паз</translation>
    </message>
    <message>
        <source>Error value</source>
        <translation>Ошибочное значение</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Таймер</translation>
    </message>
    <message>
        <source>Self Node id = %1</source>
        <translation>Свой узел, id = %1</translation>
    </message>
    <message>
        <source>Node id = %1</source>
        <translation>Узел, id = %1</translation>
    </message>
</context>
<context>
    <name>ConfigFileCheck</name>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the file holds no record of this type</source>
        <translation>в файле нет записи этого типа</translation>
    </message>
    <message>
        <source>the file is cut short before the end of this type&apos;s record</source>
        <translation>файл обрывается до конца записи этого типа</translation>
    </message>
    <message>
        <source>the record is damaged: its CRC does not match</source>
        <translation>запись повреждена: её CRC не совпадает</translation>
    </message>
    <message>
        <source>the record is damaged: it holds %1 bytes of settings instead of %2</source>
        <translation>запись повреждена: в ней %1 байт настроек вместо %2</translation>
    </message>
</context>
<context>
    <name>DecimalInput</name>
    <message>
        <source>&quot;%1&quot; is not a number: type it like %2, without thousands separators.</source>
        <translation>«%1» — не число: введите его как %2, без разделителей разрядов.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number: type digits only.</source>
        <translation>«%1» — не целое число: вводите только цифры.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
</context>
<context>
    <name>EventSettings</name>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
</context>
<context>
    <name>MeasSettings</name>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Ускорение</translation>
    </message>
    <message>
        <source>m/s²</source>
        <translation>м/с²</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>мм/с</translation>
    </message>
    <message>
        <source>Diplacement</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>µm</source>
        <translation>мкм</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Зазор</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Rotation speed</source>
        <translation>Частота вращения</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>об/мин</translation>
    </message>
    <message>
        <source>Amplitude of Acceleration</source>
        <translation>Амплитуда ускорения</translation>
    </message>
    <message>
        <source>Phase of Acceleration</source>
        <translation>Фаза ускорения</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Amplitude of Velocity</source>
        <translation>Амплитуда скорости</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Phase of Velocity</source>
        <translation>Фаза скорости</translation>
    </message>
    <message>
        <source>Amplitude of Displacement</source>
        <translation>Амплитуда перемещения</translation>
    </message>
    <message>
        <source>Phase of Displacement</source>
        <translation>Фаза перемещения</translation>
    </message>
    <message>
        <source>DC of Acceleration</source>
        <translation>Постоянная составляющая ускорения</translation>
    </message>
    <message>
        <source>RMS of Acceleration</source>
        <translation>СКЗ ускорения</translation>
    </message>
    <message>
        <source>RMS of Velocity</source>
        <translation>СКЗ скорости</translation>
    </message>
    <message>
        <source>RMS of Displacement</source>
        <translation>СКЗ перемещения</translation>
    </message>
    <message>
        <source>Max average deviation</source>
        <translation>Максимальное среднее отклонение</translation>
    </message>
</context>
<context>
    <name>NameField</name>
    <message>
        <source>a name has no dots and holds at most %1 bytes (UTF-8)</source>
        <translation>в имени нет точек и не больше %1 байт (UTF-8)</translation>
    </message>
    <message>
        <source>a name has no dots</source>
        <translation>в имени нет точек</translation>
    </message>
    <message>
        <source>a name holds at most %1 bytes (UTF-8)</source>
        <translation>имя занимает не больше %1 байт (UTF-8)</translation>
    </message>
</context>
<context>
    <name>SetpointSettings</name>
    <message>
        <source>Disabled</source>
        <translation>Отключена</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Out of band</source>
        <translation>Вне диапазона</translation>
    </message>
    <message>
        <source>In band</source>
        <translation>В диапазоне</translation>
    </message>
</context>
<context>
    <name>SettingCatalogue</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>mV/g</source>
        <translation>мВ/g</translation>
    </message>
    <message>
        <source>V/mm</source>
        <translation>В/мм</translation>
    </message>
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
        <source>Modbus TCP port</source>
        <translation>TCP-порт Modbus</translation>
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
        <source>Modbus: scaled value</source>
        <translation>Modbus: масштаб значений</translation>
    </message>
    <message>
        <source>Waveform acquisition time</source>
        <translation>Время записи сигнала</translation>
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
        <source>High Pass</source>
        <translation>ФВЧ</translation>
    </message>
    <message>
        <source>High Pass frequency</source>
        <translation>Частота ФВЧ</translation>
    </message>
    <message>
        <source>Low Pass</source>
        <translation>ФНЧ</translation>
    </message>
    <message>
        <source>Low Pass frequency</source>
        <translation>Частота ФНЧ</translation>
    </message>
    <message>
        <source>Alert: Condition</source>
        <translation>Предупреждение: условие</translation>
    </message>
    <message>
        <source>Alert: Under</source>
        <translation>Предупреждение: нижний</translation>
    </message>
    <message>
        <source>Alert: Upper</source>
        <translation>Предупреждение: верхний</translation>
    </message>
    <message>
        <source>Danger: Condition</source>
        <translation>Авария: условие</translation>
    </message>
    <message>
        <source>Danger: Under</source>
        <translation>Авария: нижний</translation>
    </message>
    <message>
        <source>Danger: Upper</source>
        <translation>Авария: верхний</translation>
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
        <source>Bounce</source>
        <translation>Дребезг</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Логика</translation>
    </message>
</context>
<context>
    <name>VIBSettings</name>
    <message>
        <source>Cannot open configuration file for write</source>
        <translation>Не удаётся открыть файл конфигурации для записи</translation>
    </message>
    <message>
        <source>File write error</source>
        <translation>Ошибка записи файла</translation>
    </message>
    <message>
        <source>Cannot open configuration file for read</source>
        <translation>Не удаётся открыть файл конфигурации для чтения</translation>
    </message>
    <message>
        <source>ERROR: Wrong Header Type</source>
        <translation>ОШИБКА: неверный тип заголовка</translation>
    </message>
    <message>
        <source>ERROR: Wrong Header Size</source>
        <translation>ОШИБКА: неверный размер заголовка</translation>
    </message>
    <message>
        <source>ERROR:Wrong data size</source>
        <translation>ОШИБКА: неверный размер данных</translation>
    </message>
    <message>
        <source>ERROR: Unknown error num </source>
        <translation>ОШИБКА: неизвестная ошибка номер </translation>
    </message>
</context>
</TS>
