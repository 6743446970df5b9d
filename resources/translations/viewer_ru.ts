<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ChannelStateView</name>
    <message>
        <source>m/s²</source>
        <translation>м/с²</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Ускорение</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>мм/с</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>µm</source>
        <translation>мкм</translation>
    </message>
    <message>
        <source>Diplacement</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>V</source>
        <translation>В</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Зазор</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>об/мин</translation>
    </message>
    <message>
        <source>Rotation speed</source>
        <translation>Частота вращения</translation>
    </message>
    <message>
        <source>Amplitude of Acceleration</source>
        <translation>Амплитуда ускорения</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Phase of Acceleration</source>
        <translation>Фаза ускорения</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Amplitude of Velocity</source>
        <translation>Амплитуда скорости</translation>
    </message>
    <message>
        <source>Phase of Velocity</source>
        <translation>Фаза скорости</translation>
    </message>
    <message>
        <source>Amplitude of Prox Displacement</source>
        <translation>Амплитуда перемещения (вихретоковый датчик)</translation>
    </message>
    <message>
        <source>Phase of Prox Displacement</source>
        <translation>Фаза перемещения (вихретоковый датчик)</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>Постоянная составляющая</translation>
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
        <source>PRM of Prox Displacement</source>
        <translation>СКЗ перемещения (вихретоковый датчик)</translation>
    </message>
    <message>
        <source>Max Average Deviation</source>
        <translation>Максимальное среднее отклонение</translation>
    </message>
    <message>
        <source>Green - False</source>
        <translation>Зелёный - нет</translation>
    </message>
    <message>
        <source>Red - True</source>
        <translation>Красный - да</translation>
    </message>
    <message>
        <source>Off - Z</source>
        <translation>Не горит - не определено</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Channel number/Measurement number</source>
        <translation>Номер канала/номер измерения</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>F</source>
        <translation>Н</translation>
    </message>
    <message>
        <source>A</source>
        <translation>П</translation>
    </message>
    <message>
        <source>D</source>
        <translation>А</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>База</translation>
    </message>
    <message>
        <source>Baseline value in full-scale percent</source>
        <translation>Базовое значение в процентах от полной шкалы</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Откл.</translation>
    </message>
    <message>
        <source>Baseline deviation in full-scale percent</source>
        <translation>Отклонение от базового значения в процентах от полной шкалы</translation>
    </message>
    <message>
        <source>FS %</source>
        <translation>% ПШ</translation>
    </message>
    <message>
        <source>Full-scale percent</source>
        <translation>Процент от полной шкалы</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Measurement value</source>
        <translation>Значение измерения</translation>
    </message>
    <message>
        <source>Valid data</source>
        <translation>Данные достоверны</translation>
    </message>
    <message>
        <source>Short circuit</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message>
        <source>Open circuit</source>
        <translation>Обрыв цепи</translation>
    </message>
    <message>
        <source>No valid data</source>
        <translation>Нет достоверных данных</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>Module node id %1:</source>
        <translation>Модуль, узел %1:</translation>
    </message>
    <message>
        <source>Relay node id %1:</source>
        <translation>Реле, узел %1:</translation>
    </message>
</context>
<context>
    <name>RelayStateView</name>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Неиспр.</translation>
    </message>
    <message>
        <source>PhysState</source>
        <translation>Физ. сост.</translation>
    </message>
    <message>
        <source>LogicState</source>
        <translation>Лог. сост.</translation>
    </message>
</context>
<context>
    <name>ViewerOptions</name>
    <message>
        <source>Shows the live state of vibration-monitoring modules.</source>
        <translation>Показывает текущее состояние модулей вибромониторинга.</translation>
    </message>
    <message>
        <source>UDP port of the status datagrams.</source>
        <translation>UDP-порт датаграмм состояния.</translation>
    </message>
    <message>
        <source>Invalid port: %1</source>
        <translation>Недопустимый порт: %1</translation>
    </message>
</context>
</TS>
