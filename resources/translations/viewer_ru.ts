<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ChannelStateView</name>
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
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Alarms kept until acknowledged</source>
        <translation>Тревоги, сохраняемые до квитирования</translation>
    </message>
    <message>
        <source>DANGER</source>
        <translation>АВАРИЯ</translation>
    </message>
    <message>
        <source>%1, first</source>
        <translation>%1, первая</translation>
    </message>
    <message>
        <source>Channel %1: %2; the values are not valid data.</source>
        <translation>Канал %1: %2; значения недостоверны.</translation>
    </message>
    <message>
        <source>state %1</source>
        <translation>состояние %1</translation>
    </message>
    <message>
        <source>ALERT</source>
        <translation>ПРЕДУПР.</translation>
    </message>
    <message>
        <source>In danger, not acknowledged</source>
        <translation>Авария, не квитирована</translation>
    </message>
    <message>
        <source>In alert, not acknowledged</source>
        <translation>Предупреждение, не квитировано</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Авария</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Предупр.</translation>
    </message>
    <message>
        <source>In danger, acknowledged</source>
        <translation>Авария, квитирована</translation>
    </message>
    <message>
        <source>In alert, acknowledged</source>
        <translation>Предупреждение, квитировано</translation>
    </message>
    <message>
        <source>Danger cleared, not acknowledged</source>
        <translation>Авария снята, не квитирована</translation>
    </message>
    <message>
        <source>Alert cleared, not acknowledged</source>
        <translation>Предупреждение снято, не квитировано</translation>
    </message>
    <message>
        <source>The first measurement to enter danger since the last acknowledgement.</source>
        <translation>Первое измерение, перешедшее в аварию после последнего квитирования.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>present state, latched history</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>danger cleared, not ack.</source>
        <translation>авария снята, не квит.</translation>
    </message>
    <message>
        <source>alert cleared, not ack.</source>
        <translation>предупр. снято, не квит.</translation>
    </message>
</context>
<context>
    <name>ConfiguratorLauncher</name>
    <message>
        <source>Configure this module</source>
        <translation>Настроить этот модуль</translation>
    </message>
    <message>
        <source>Node %1 has sent no datagram from an IPv4 address yet, so its address is not known.</source>
        <translation>Узел %1 ещё не прислал ни одной датаграммы с адреса IPv4, поэтому его адрес неизвестен.</translation>
    </message>
    <message>
        <source>The configurator (%1) is neither next to this program in %2 nor in any folder of PATH. Install it, or start it yourself and connect to %3.</source>
        <translation>Конфигуратор (%1) не найден ни рядом с этой программой в %2, ни в одной из папок PATH. Установите его или запустите сами и подключитесь к %3.</translation>
    </message>
    <message>
        <source>The configurator %1 could not be started.</source>
        <translation>Не удалось запустить конфигуратор %1.</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The journal cannot store rows since %1 (%2); rows not stored: %3.</source>
        <translation>Журнал не может сохранять записи с %1 (%2); не сохранено записей: %3.</translation>
    </message>
    <message>
        <source>The journal stores rows again since %1; rows not stored: %2.</source>
        <translation>Журнал снова сохраняет записи с %1; не сохранено записей: %2.</translation>
    </message>
    <message>
        <source>Changes not recorded because the journal fell behind: %1.</source>
        <translation>Изменений не записано, потому что журнал не успевал: %1.</translation>
    </message>
</context>
<context>
    <name>JournalPanel</name>
    <message>
        <source>Node</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Неисправность</translation>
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
        <source>Relay enabled</source>
        <translation>Реле включено</translation>
    </message>
    <message>
        <source>Relay fault</source>
        <translation>Неисправность реле</translation>
    </message>
    <message>
        <source>Relay physical state</source>
        <translation>Физическое состояние реле</translation>
    </message>
    <message>
        <source>Relay logic state</source>
        <translation>Логическое состояние реле</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>sending</source>
        <translation>на связи</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>молчит</translation>
    </message>
    <message>
        <source>valid data</source>
        <translation>данные достоверны</translation>
    </message>
    <message>
        <source>short circuit</source>
        <translation>короткое замыкание</translation>
    </message>
    <message>
        <source>open circuit</source>
        <translation>обрыв</translation>
    </message>
    <message>
        <source>no valid data</source>
        <translation>нет достоверных данных</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>undetermined</source>
        <translation>не определено</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>Export journal</source>
        <translation>Экспорт журнала</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Не удаётся записать %1.</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>All nodes</source>
        <translation>Все узлы</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Узел %1</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Все виды</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Экспорт в CSV...</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Где</translation>
    </message>
    <message>
        <source>Old state</source>
        <translation>Было</translation>
    </message>
    <message>
        <source>New state</source>
        <translation>Стало</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Квитирование</translation>
    </message>
    <message>
        <source>running</source>
        <translation>работает</translation>
    </message>
    <message>
        <source>closed</source>
        <translation>закрыт</translation>
    </message>
    <message>
        <source>ended without closing</source>
        <translation>завершён без закрытия</translation>
    </message>
    <message>
        <source>acknowledged by %1</source>
        <translation>квитировал %1</translation>
    </message>
    <message>
        <source>alarms: %1</source>
        <translation>тревог: %1</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Журнал</translation>
    </message>
</context>
<context>
    <name>JournalStore</name>
    <message>
        <source>the file is damaged</source>
        <translation>файл повреждён</translation>
    </message>
    <message>
        <source>The journal %1 could not be used (%2). It is kept as %3; a fresh journal %4 is used.</source>
        <translation>Журнал %1 не удалось использовать (%2). Он сохранён как %3; ведётся новый журнал %4.</translation>
    </message>
    <message>
        <source>The journal %1 could not be used (%2); nothing is recorded.</source>
        <translation>Журнал %1 не удалось использовать (%2); события не записываются.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>неизвестная ошибка</translation>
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
    <message>
        <source>silent since %1</source>
        <translation>молчит с %1</translation>
    </message>
    <message>
        <source>Trend: node %1, measurement %2/%3</source>
        <translation>Тренд: узел %1, измерение %2/%3</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>The previous run ended without closing the journal; its last entry was at %1.</source>
        <translation>Предыдущий запуск завершился, не закрыв журнал; его последняя запись сделана %1.</translation>
    </message>
    <message>
        <source>unknown user</source>
        <translation>неизвестный пользователь</translation>
    </message>
    <message>
        <source>Node %1: nothing to acknowledge.</source>
        <translation>Узел %1: квитировать нечего.</translation>
    </message>
    <message>
        <source>Nothing to acknowledge.</source>
        <translation>Квитировать нечего.</translation>
    </message>
    <message>
        <source>Order the overview by state: danger, alert, failure, silent, normal</source>
        <translation>Упорядочить обзор по состоянию: авария, предупреждение, неисправность, молчит, норма</translation>
    </message>
    <message>
        <source>&amp;Alarms</source>
        <translation>&amp;Тревоги</translation>
    </message>
    <message>
        <source>Node %1 acknowledged; alarms: %2.</source>
        <translation>Узел %1 квитирован; тревог: %2.</translation>
    </message>
    <message>
        <source>Dral_ICP View</source>
        <translation>Dral_ICP — просмотр состояния</translation>
    </message>
    <message>
        <source>&amp;Keep silent nodes</source>
        <translation>&amp;Оставлять молчащие узлы</translation>
    </message>
    <message>
        <source>&amp;Worst first</source>
        <translation>Сначала &amp;худшие</translation>
    </message>
    <message>
        <source>Acknowledge &amp;node</source>
        <translation>Квитировать &amp;узел</translation>
    </message>
    <message>
        <source>Acknowledge &amp;all</source>
        <translation>Квитировать &amp;все</translation>
    </message>
    <message>
        <source>Cannot listen on UDP port %1 (%2): no module can be shown. Another program may be listening there; start the viewer with --udp-port N for another port.</source>
        <translation>Не удаётся слушать UDP-порт %1 (%2): модули не могут быть показаны. Возможно, этот порт занят другой программой; запустите программу просмотра с --udp-port N, чтобы выбрать другой порт.</translation>
    </message>
    <message>
        <source>Listening on UDP port %1 and waiting for the modules&apos; status datagrams. A module appears here with its first datagram.</source>
        <translation>Слушаю UDP-порт %1 и жду датаграмм состояния модулей. Модуль появится здесь с первой своей датаграммой.</translation>
    </message>
    <message>
        <source>Select a node first: click its tile or move to it with Tab.</source>
        <translation>Сначала выберите узел: щёлкните по его плитке или перейдите к ней клавишей Tab.</translation>
    </message>
    <message>
        <source>Not shown yet, still waiting: %1.</source>
        <translation>Ещё не показаны и ждут квитирования: %1.</translation>
    </message>
    <message>
        <source>All nodes acknowledged; alarms: %1, nodes: %2.</source>
        <translation>Все узлы квитированы; тревог: %1, узлов: %2.</translation>
    </message>
</context>
<context>
    <name>MeasurementType</name>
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
</context>
<context>
    <name>NodeTile</name>
    <message>
        <source>Node %1: %2, %3 in alert, %4 in danger</source>
        <translation>Узел %1: %2, предупреждений: %3, аварий: %4</translation>
    </message>
    <message>
        <source>DANGER</source>
        <translation>АВАРИЯ</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Неиспр.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Молчит</translation>
    </message>
    <message>
        <source>A %1  D %2</source>
        <translation>П %1  А %2</translation>
    </message>
    <message>
        <source>Silent since</source>
        <translation>Молчит с</translation>
    </message>
    <message>
        <source>not ack.</source>
        <translation>не квит.</translation>
    </message>
    <message>
        <source>Node %1: silent since %2</source>
        <translation>Узел %1: молчит с %2</translation>
    </message>
    <message>
        <source>Danger cleared, not acknowledged</source>
        <translation>Авария снята, не квитирована</translation>
    </message>
    <message>
        <source>Alert cleared, not acknowledged</source>
        <translation>Предупреждение снято, не квитировано</translation>
    </message>
    <message>
        <source>The first node to enter danger since the last acknowledgement.</source>
        <translation>Первый узел, перешедший в аварию после последнего квитирования.</translation>
    </message>
    <message>
        <source>FIRST</source>
        <translation>ПЕРВ.</translation>
    </message>
    <message>
        <source>Alarms not acknowledged: %1</source>
        <translation>Не квитировано тревог: %1</translation>
    </message>
    <message>
        <source>D cleared</source>
        <translation>А снята</translation>
    </message>
    <message>
        <source>A cleared</source>
        <translation>П снято</translation>
    </message>
    <message>
        <source>ALERT</source>
        <translation>ПРЕДУПР.</translation>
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
    <name>TileMenu</name>
    <message>
        <source>&amp;Configure this module...</source>
        <translation>&amp;Настроить этот модуль...</translation>
    </message>
    <message>
        <source>The address of node %1 is not known yet.</source>
        <translation>Адрес узла %1 пока неизвестен.</translation>
    </message>
    <message>
        <source>Starts the configurator connected to %1.</source>
        <translation>Запускает конфигуратор, подключённый к %1.</translation>
    </message>
    <message>
        <source>Acknowledge &amp;node</source>
        <translation>Квитировать &amp;узел</translation>
    </message>
    <message>
        <source>Acknowledges every alarm of node %1.</source>
        <translation>Квитирует все тревоги узла %1.</translation>
    </message>
</context>
<context>
    <name>TrendWindow</name>
    <message>
        <source>D</source>
        <translation>А</translation>
    </message>
    <message>
        <source>A</source>
        <translation>П</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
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
