<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ConnectDialog</name>
    <message>
        <source>Connection</source>
        <translation>Подключение</translation>
    </message>
</context>
<context>
    <name>EventSettings</name>
    <message>
        <source>Chan %1: measure num %2</source>
        <translation>Канал %1: измерение № %2</translation>
    </message>
</context>
<context>
    <name>EventsLogicalSchemeView</name>
    <message>
        <source>Event logic error</source>
        <translation>Ошибка логики события</translation>
    </message>
    <message>
        <source>Maximum logic elements limit exceeded!</source>
        <translation>Превышено наибольшее допустимое число логических элементов!</translation>
    </message>
</context>
<context>
    <name>EventsViewWidget</name>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>the same logic as relay %1</source>
        <translation>та же логика, что у реле %1</translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation>Предупреждений нет.</translation>
    </message>
    <message>
        <source>Insert k of n</source>
        <translation>Вставка «k из n»</translation>
    </message>
    <message>
        <source>The relay already has logic. Replace it with %1 of %2?</source>
        <translation>У реле уже есть логика. Заменить её на «%1 из %2»?</translation>
    </message>
    <message>
        <source>Event logic error</source>
        <translation>Ошибка логики события</translation>
    </message>
    <message>
        <source>Maximum logic elements limit exceeded!</source>
        <translation>Превышено максимальное число логических элементов!</translation>
    </message>
    <message>
        <source>The stored logic is not %1 of %2; it was not kept.</source>
        <translation>Записанная логика не равна «%1 из %2»; она не сохранена.</translation>
    </message>
</context>
<context>
    <name>InputConditionWidgetItem</name>
    <message>
        <source>Alert</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Авария</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Неисправность</translation>
    </message>
    <message>
        <source>Change threshold</source>
        <translation>Порог изменения</translation>
    </message>
    <message>
        <source>Self</source>
        <translation>Свой узел</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>NodeID</source>
        <translation>ID узла</translation>
    </message>
</context>
<context>
    <name>LogicExpression</name>
    <message>
        <source>no logic</source>
        <translation>нет логики</translation>
    </message>
    <message numerus="yes">
        <source>%n elements that form no scheme</source>
        <translation>
            <numerusform>%n элемент, не образующий схемы</numerusform>
            <numerusform>%n элемента, не образующих схемы</numerusform>
            <numerusform>%n элементов, не образующих схемы</numerusform>
        </translation>
    </message>
    <message>
        <source>(not connected)</source>
        <translation>(не подключено)</translation>
    </message>
    <message>
        <source>NOT %1</source>
        <translation>НЕ %1</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
</context>
<context>
    <name>LogicLint</name>
    <message>
        <source>this module has no channels</source>
        <translation>у этого модуля нет каналов</translation>
    </message>
    <message>
        <source>channel %1 is disabled</source>
        <translation>канал %1 выключен</translation>
    </message>
    <message>
        <source>measurement %1 of channel %2 is disabled</source>
        <translation>измерение %1 канала %2 выключено</translation>
    </message>
    <message>
        <source>its %1 setpoint is disabled</source>
        <translation>его уставка «%1» выключена</translation>
    </message>
    <message>
        <source>%1 logic elements, more than the limit of %2; the logic is not shown</source>
        <translation>логических элементов: %1, больше предела %2; логика не показывается</translation>
    </message>
    <message>
        <source>element %1 names node %2, outside 1..%3; it is read as this module</source>
        <translation>элемент %1 ссылается на узел %2 вне диапазона 1..%3; он читается как этот модуль</translation>
    </message>
    <message>
        <source>%1 is on this module, but %2</source>
        <translation>%1 относится к этому модулю, но %2</translation>
    </message>
    <message>
        <source>the logic is always TRUE: the relay is always tripped</source>
        <translation>логика всегда ИСТИННА: реле сработало всегда</translation>
    </message>
    <message>
        <source>the logic is always FALSE: the relay never trips</source>
        <translation>логика всегда ЛОЖНА: реле никогда не сработает</translation>
    </message>
    <message>
        <source>%1 cannot change the result</source>
        <translation>%1 не может изменить результат</translation>
    </message>
    <message>
        <source>%1 alone trips the relay</source>
        <translation>%1 в одиночку вызывает срабатывание реле</translation>
    </message>
    <message>
        <source>the module&apos;s node id %1 is outside 1..%2</source>
        <translation>номер узла модуля %1 вне диапазона 1..%2</translation>
    </message>
    <message>
        <source>the same logic as relay %1</source>
        <translation>та же логика, что у реле %1</translation>
    </message>
    <message>
        <source>the relay is switched off but has logic: it never trips until it is switched on</source>
        <translation>реле отключено, но у него есть логика: оно не сработает, пока его не включат</translation>
    </message>
    <message>
        <source>channel %1 measurement %2: the type %3 is not one of channel type %4</source>
        <translation>канал %1, измерение %2: тип %3 не относится к типу канала «%4»</translation>
    </message>
</context>
<context>
    <name>LogicText</name>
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
        <source>Change threshold</source>
        <translation>Порог изменения</translation>
    </message>
    <message>
        <source>Self</source>
        <translation>Свой узел</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Узел %1</translation>
    </message>
    <message>
        <source>%1 ch %2 meas %3 %4</source>
        <translation>%1 кан %2 изм %3 %4</translation>
    </message>
</context>
<context>
    <name>LogicalSchemeView</name>
    <message>
        <source>Inserted element has no inputs.</source>
        <translation>У вставляемого элемента нет входов.</translation>
    </message>
    <message>
        <source>All connected to selected input elements would be removed!</source>
        <translation>Все элементы, подключённые к выбранному входу, будут удалены!</translation>
    </message>
    <message>
        <source>Proceed with operation?</source>
        <translation>Продолжить операцию?</translation>
    </message>
    <message>
        <source>Element insertion</source>
        <translation>Вставка элемента</translation>
    </message>
    <message>
        <source>Elements removal</source>
        <translation>Удаление элементов</translation>
    </message>
    <message>
        <source>Do you want to remove ALL connected to this input elements?</source>
        <translation>Удалить ВСЕ элементы, подключённые к этому входу?</translation>
    </message>
    <message>
        <source>Element removal</source>
        <translation>Удаление элемента</translation>
    </message>
    <message>
        <source>Do you want to remove one connected to this input element?</source>
        <translation>Удалить один элемент, подключённый к этому входу?</translation>
    </message>
    <message>
        <source>Removed element has more than one connected input.</source>
        <translation>У удаляемого элемента подключено больше одного входа.</translation>
    </message>
    <message>
        <source>All elements connected not to first input would be removed!</source>
        <translation>Все элементы, подключённые не к первому входу, будут удалены!</translation>
    </message>
    <message>
        <source>&amp;Connect...</source>
        <translation>&amp;Подключить...</translation>
    </message>
    <message>
        <source>&amp;Insert element...</source>
        <translation>&amp;Вставить элемент...</translation>
    </message>
    <message>
        <source>Remove &amp;all connected elements</source>
        <translation>&amp;Удалить все подключённые элементы</translation>
    </message>
    <message>
        <source>Remove &amp;one connected element</source>
        <translation>Удалить &amp;один подключённый элемент</translation>
    </message>
</context>
<context>
    <name>MeasurementSelctionDialog</name>
    <message>
        <source>Measurement Selection</source>
        <translation>Выбор измерения</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
</context>
<context>
    <name>SchemeElementsFabric</name>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>НЕ</translation>
    </message>
    <message>
        <source>Input condition</source>
        <translation>Входное условие</translation>
    </message>
</context>
<context>
    <name>SysEventWidgetItem</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Stored as &quot;%1&quot;: %2.</source>
        <translation>Сохранено как «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>TruthTableDialog</name>
    <message>
        <source>Export CSV…</source>
        <translation>Экспорт в CSV…</translation>
    </message>
    <message>
        <source>Truth table: %1</source>
        <translation>Таблица истинности: %1</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Inputs: %1, rows: %2.</source>
        <translation>Входов: %1, строк: %2.</translation>
    </message>
    <message>
        <source>Inputs: %1, too many for a table; the minimal sets of conditions that trip the relay on their own are listed.</source>
        <translation>Входов: %1, слишком много для таблицы; перечислены минимальные наборы условий, которые сами по себе вызывают срабатывание реле.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Файлы CSV (*.csv);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>VotingGateDialog</name>
    <message>
        <source>Insert k of n</source>
        <translation>Вставка «k из n»</translation>
    </message>
    <message>
        <source>Trip when at least</source>
        <translation>Срабатывать, когда активны не менее</translation>
    </message>
    <message>
        <source>of the conditions</source>
        <translation>из условий</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Self</source>
        <translation>Свой узел</translation>
    </message>
    <message>
        <source>Node %1</source>
        <translation>Узел %1</translation>
    </message>
    <message>
        <source>The conditions must differ from each other.</source>
        <translation>Условия должны различаться.</translation>
    </message>
    <message>
        <source>%1 of %2 takes %3 logic elements, more than the limit of %4.</source>
        <translation>«%1 из %2» занимает логических элементов: %3, больше предела %4.</translation>
    </message>
    <message>
        <source>%1 of %2 takes %3 of %4 logic elements.</source>
        <translation>«%1 из %2» занимает %3 из %4 логических элементов.</translation>
    </message>
</context>
<context>
    <name>WhatIfPanel</name>
    <message>
        <source>TRUE</source>
        <translation>ИСТИНА</translation>
    </message>
    <message>
        <source>FALSE</source>
        <translation>ЛОЖЬ</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>НЕИЗВЕСТНО</translation>
    </message>
    <message>
        <source>Relay: %1</source>
        <translation>Реле: %1</translation>
    </message>
    <message>
        <source>Decided by no condition.</source>
        <translation>Не зависит ни от одного условия.</translation>
    </message>
    <message>
        <source>Decided by: %1</source>
        <translation>Определяют: %1</translation>
    </message>
    <message>
        <source>What if</source>
        <translation>Что если</translation>
    </message>
    <message>
        <source>Reset all</source>
        <translation>Сбросить все</translation>
    </message>
    <message>
        <source>Truth table…</source>
        <translation>Таблица истинности…</translation>
    </message>
    <message>
        <source>Insert k of n…</source>
        <translation>Вставить «k из n»…</translation>
    </message>
    <message>
        <source>Set every condition to FALSE</source>
        <translation>Установить все условия в ЛОЖЬ</translation>
    </message>
</context>
</TS>
