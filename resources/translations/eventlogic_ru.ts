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
</context>
<context>
    <name>InputConditionWidgetItem</name>
    <message>
        <source>Alert</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Опасность</translation>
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
        <source>Connect...</source>
        <translation>Подключить...</translation>
    </message>
    <message>
        <source>Insert element...</source>
        <translation>Вставить элемент...</translation>
    </message>
    <message>
        <source>Remove all connected elements</source>
        <translation>Удалить все подключённые элементы</translation>
    </message>
    <message>
        <source>Remove one connected element</source>
        <translation>Удалить один подключённый элемент</translation>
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
</context>
</TS>
