<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare configurations</source>
        <translation>Сравнение конфигураций</translation>
    </message>
    <message>
        <source>Filter: page, item, setting or value</source>
        <translation>Фильтр: вкладка, элемент, параметр или значение</translation>
    </message>
    <message>
        <source>&amp;Take selected values</source>
        <translation>&amp;Взять выбранные значения</translation>
    </message>
    <message>
        <source>Set the selected settings of the edited configuration to the file&apos;s values</source>
        <translation>Присвоить выбранным параметрам редактируемой конфигурации значения из файла</translation>
    </message>
    <message>
        <source>Settings that differ: %1, equal: %2.</source>
        <translation>Различающихся параметров: %1, совпадающих: %2.</translation>
    </message>
    <message>
        <source>&amp;Write</source>
        <translation>&amp;Записать</translation>
    </message>
</context>
<context>
    <name>CompareModel</name>
    <message>
        <source>This configuration</source>
        <translation>Эта конфигурация</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другая</translation>
    </message>
    <message>
        <source>Reserved bytes from offset %1</source>
        <translation>Резервные байты со смещения %1</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Вкладка</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Элемент</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Резерв</translation>
    </message>
    <message>
        <source>Channel %1, measurement %2</source>
        <translation>Канал %1, измерение %2</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Relay %1</source>
        <translation>Реле %1</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
</context>
<context>
    <name>ConfiguratorOptions</name>
    <message>
        <source>Configures a vibration-monitoring module over Modbus TCP.</source>
        <translation>Настройка модуля виброконтроля по Modbus TCP.</translation>
    </message>
    <message>
        <source>Module address the Open connection dialog starts with.</source>
        <translation>Адрес модуля, предлагаемый в окне открытия соединения.</translation>
    </message>
    <message>
        <source>Invalid port: %1</source>
        <translation>Недопустимый порт: %1</translation>
    </message>
    <message>
        <source>Invalid IPv4 address: %1</source>
        <translation>Недопустимый адрес IPv4: %1</translation>
    </message>
    <message>
        <source>Modbus TCP port the Open connection dialog starts with.</source>
        <translation>Порт Modbus TCP, с которым открывается окно подключения.</translation>
    </message>
    <message>
        <source>Addresses the network search starts with, like 192.168.0.0/24.</source>
        <translation>Адреса, с которыми открывается поиск в сети, например 192.168.0.0/24.</translation>
    </message>
    <message>
        <source>Invalid --scan-range: %1</source>
        <translation>Недопустимый --scan-range: %1</translation>
    </message>
    <message>
        <source>Connects at the start, as Open connection and OK would, to this module address and port (the dialog&apos;s port when none is given).</source>
        <translation>При запуске подключается к модулю с этим адресом и портом (без порта — к порту из диалога), как «Открыть соединение» и OK.</translation>
    </message>
    <message>
        <source>Invalid --connect: %1 (an IPv4 address, optionally :port)</source>
        <translation>Неверный --connect: %1 (нужен адрес IPv4, при необходимости с :портом)</translation>
    </message>
</context>
<context>
    <name>ConnectionStatus</name>
    <message>
        <source>Connected: %1 %2, firmware version %3</source>
        <translation>Подключено: %1 %2, версия встроенного ПО %3</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Нет соединения</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>Undone: %1 and %2 more</source>
        <translation>Отменено: %1 и ещё %2</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Отменено: %1</translation>
    </message>
    <message>
        <source>Redone: %1 and %2 more</source>
        <translation>Повторено: %1 и ещё %2</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Повторено: %1</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Undo the last edit of this module type&apos;s configuration; the module is not changed until Write Configuration</source>
        <translation>Отменить последнюю правку конфигурации этого типа модулей; модуль не меняется до «Записать конфигурацию»</translation>
    </message>
    <message>
        <source>Redo the edit undone last</source>
        <translation>Повторить правку, отменённую последней</translation>
    </message>
    <message>
        <source>Edit history</source>
        <translation>История правок</translation>
    </message>
    <message>
        <source>Edit &amp;history</source>
        <translation>&amp;История правок</translation>
    </message>
    <message>
        <source>Show the edits of this module type&apos;s configuration since it was last read, written, loaded or made new</source>
        <translation>Показать правки конфигурации этого типа модулей с тех пор, как она последний раз была прочитана, записана, загружена или создана</translation>
    </message>
    <message>
        <source>Before the first edit</source>
        <translation>До первой правки</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
</context>
<context>
    <name>EditStepName</name>
    <message>
        <source>Add measurement %1 of channel %2</source>
        <translation>Добавить измерение %1 канала %2</translation>
    </message>
    <message numerus="yes">
        <source>Add %n measurements</source>
        <translation>
            <numerusform>Добавить %n измерение</numerusform>
            <numerusform>Добавить %n измерения</numerusform>
            <numerusform>Добавить %n измерений</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove measurement %1 of channel %2</source>
        <translation>Удалить измерение %1 канала %2</translation>
    </message>
    <message numerus="yes">
        <source>Remove %n measurements</source>
        <translation>
            <numerusform>Удалить %n измерение</numerusform>
            <numerusform>Удалить %n измерения</numerusform>
            <numerusform>Удалить %n измерений</numerusform>
        </translation>
    </message>
    <message>
        <source>Revert %1</source>
        <translation>Вернуть к эталону %1</translation>
    </message>
    <message>
        <source>Take %1 from the file</source>
        <translation>Взять из файла %1</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Изменить %1</translation>
    </message>
    <message>
        <source>stored bytes</source>
        <translation>сохранённые байты</translation>
    </message>
    <message>
        <source>reserved bytes from offset %1</source>
        <translation>резервные байты со смещения %1</translation>
    </message>
    <message>
        <source>%1 of channel %2, measurement %3</source>
        <translation>«%1» (канал %2, измерение %3)</translation>
    </message>
    <message>
        <source>%1 of channel %2</source>
        <translation>«%1» (канал %2)</translation>
    </message>
    <message>
        <source>%1 of relay %2</source>
        <translation>«%1» (реле %2)</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FirmwareFlow</name>
    <message>
        <source>Choice of firmware file</source>
        <translation>Выбор файла встроенного ПО</translation>
    </message>
    <message>
        <source>Firmware files</source>
        <translation>Файлы встроенного ПО</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Обновление встроенного ПО</translation>
    </message>
    <message>
        <source>Update the firmware of the module %1 at %2 with the file %3?</source>
        <translation>Обновить встроенное ПО модуля %1 по адресу %2 из файла %3?</translation>
    </message>
    <message>
        <source>From the start of the update until it ends, the module is in its boot loader and does not protect the machine.</source>
        <translation>С начала обновления и до его завершения модуль находится в загрузчике и не защищает машину.</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>Ошибка операции.</translation>
    </message>
    <message>
        <source>The firmware update did not end.</source>
        <translation>Обновление встроенного ПО не завершилось.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Update firmware... runs the update of this module now. Later, Additional Actions &gt; Firmware Update... does the same while the module stays in its boot loader.</source>
        <translation>«Обновить встроенное ПО...» запускает обновление этого модуля сейчас. Позже то же самое делает «Дополнительно &gt; Обновление встроенного ПО...», пока модуль остаётся в загрузчике.</translation>
    </message>
    <message>
        <source>Update firmware...</source>
        <translation>Обновить встроенное ПО...</translation>
    </message>
    <message>
        <source>The module may still be in its boot loader. Open the connection to it again (Connection &gt; Open connection...) to finish the update.</source>
        <translation>Модуль может всё ещё находиться в загрузчике. Откройте соединение с ним снова («Соединение &gt; Открыть соединение...»), чтобы завершить обновление.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Connection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Реле</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>&amp;Open connection...</source>
        <translation>&amp;Открыть соединение...</translation>
    </message>
    <message>
        <source>Open connection</source>
        <translation>Открыть соединение</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>&amp;Close connection</source>
        <translation>&amp;Закрыть соединение</translation>
    </message>
    <message>
        <source>Close connection</source>
        <translation>Закрыть соединение</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Firmware Update...</source>
        <translation>&amp;Обновление встроенного ПО...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>&amp;Reset module</source>
        <translation>&amp;Перезапустить модуль</translation>
    </message>
    <message>
        <source>Reset module</source>
        <translation>Перезапустить модуль</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Write Configuration</source>
        <translation>Записа&amp;ть конфигурацию</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>&amp;Read Configuration</source>
        <translation>&amp;Прочитать конфигурацию</translation>
    </message>
    <message>
        <source>Read configuration</source>
        <translation>Прочитать конфигурацию</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;New Configuration...</source>
        <translation>&amp;Новая конфигурация...</translation>
    </message>
    <message>
        <source>New Configuration</source>
        <translation>Новая конфигурация</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Save Configuration to File...</source>
        <translation>&amp;Сохранить конфигурацию в файл...</translation>
    </message>
    <message>
        <source>Save Configuration to File</source>
        <translation>Сохранить конфигурацию в файл</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Load Configuration from File...</source>
        <translation>&amp;Загрузить конфигурацию из файла...</translation>
    </message>
    <message>
        <source>Load Configuration from File</source>
        <translation>Загрузить конфигурацию из файла</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;ICP</source>
        <translation>&amp;ICP</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose ICP module configuration&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выбрать конфигурацию модуля ICP&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;REL</source>
        <translation>&amp;REL</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose RELAY module configuration&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Выбрать конфигурацию релейного модуля&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&amp;PROX</source>
        <translation>&amp;PROX</translation>
    </message>
    <message>
        <source>Choose PROXimeter module configuration</source>
        <translation>Выбрать конфигурацию модуля проксиметров</translation>
    </message>
    <message>
        <source>Confi&amp;guration</source>
        <translation>&amp;Конфигурация</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Соединение</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Waveform and spectrum...</source>
        <translation>&amp;Сигнал и спектр...</translation>
    </message>
    <message>
        <source>Choice of configuration file</source>
        <translation>Выбор файла конфигурации</translation>
    </message>
    <message>
        <source>Configuration files</source>
        <translation>Файлы конфигурации</translation>
    </message>
    <message>
        <source>Load configuration from file</source>
        <translation>Загрузка конфигурации из файла</translation>
    </message>
    <message>
        <source>Save configuration to file</source>
        <translation>Сохранение конфигурации в файл</translation>
    </message>
    <message>
        <source>Compare with &amp;module...</source>
        <translation>Сравнить с &amp;модулем...</translation>
    </message>
    <message>
        <source>Compare the edited configuration with the module&apos;s</source>
        <translation>Сравнить редактируемую конфигурацию с конфигурацией модуля</translation>
    </message>
    <message>
        <source>Compare with f&amp;ile...</source>
        <translation>Сравнить с &amp;файлом...</translation>
    </message>
    <message>
        <source>Compare the edited configuration with a configuration file</source>
        <translation>Сравнить редактируемую конфигурацию с файлом конфигурации</translation>
    </message>
    <message>
        <source>The edited %1 configuration against the module %2</source>
        <translation>Редактируемая конфигурация %1 в сравнении с модулем %2</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Compare with file</source>
        <translation>Сравнение с файлом</translation>
    </message>
    <message>
        <source>Cannot open configuration file for read</source>
        <translation>Не удаётся открыть файл конфигурации для чтения</translation>
    </message>
    <message>
        <source>The file %1 holds no configuration of the %2 module type, so it cannot be compared with the edited %2 configuration.</source>
        <translation>Файл %1 не содержит конфигурации модуля типа %2, поэтому его нельзя сравнить с редактируемой конфигурацией %2.</translation>
    </message>
    <message>
        <source>The edited %1 configuration against the file %2</source>
        <translation>Редактируемая конфигурация %1 в сравнении с файлом %2</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edited</source>
        <translation>Редактируемая</translation>
    </message>
    <message>
        <source>Values taken from the file: %1</source>
        <translation>Значений взято из файла: %1</translation>
    </message>
    <message>
        <source>Return every setting to the configuration last read, written, loaded or made new</source>
        <translation>Вернуть все параметры к конфигурации, последней прочитанной, записанной, загруженной или созданной</translation>
    </message>
    <message>
        <source>Changed: %1</source>
        <translation>Изменено: %1</translation>
    </message>
    <message>
        <source>Settings of this module type that differ from the configuration last read, written, loaded or made new</source>
        <translation>Параметры этого типа модуля, отличающиеся от конфигурации, последней прочитанной, записанной, загруженной или созданной</translation>
    </message>
    <message>
        <source>Revert all changes</source>
        <translation>Отмена всех изменений</translation>
    </message>
    <message>
        <source>Return every setting of all module types to the configuration last read, written, loaded or made new? Changed settings of this module type: %1.</source>
        <translation>Вернуть все параметры всех типов модулей к конфигурации, последней прочитанной, записанной, загруженной или созданной? Изменённых параметров этого типа модуля: %1.</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Вернуть</translation>
    </message>
    <message>
        <source>Re&amp;vert all changes...</source>
        <translation>&amp;Отменить все изменения...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Q</source>
        <translation>Ctrl+Shift+Q</translation>
    </message>
    <message>
        <source>&amp;Additional Actions</source>
        <translation>&amp;Дополнительно</translation>
    </message>
    <message>
        <source>The edited configuration of %1 has changes that were neither written to a module nor saved to a file. %2 replaces them.</source>
        <translation>В редактируемой конфигурации %1 есть изменения, которые не записаны в модуль и не сохранены в файл. Операция «%2» заменит их.</translation>
    </message>
    <message>
        <source>Save them to a file first?</source>
        <translation>Сначала сохранить их в файл?</translation>
    </message>
    <message>
        <source>The file %1 gives no usable configuration of %2:</source>
        <translation>Файл %1 не содержит пригодной конфигурации для %2:</translation>
    </message>
    <message>
        <source>Load the file and give these module types their default settings? Every edited setting of all three module types is replaced. Cancel keeps the edited configuration as it is.</source>
        <translation>Загрузить файл и установить для этих типов модулей настройки по умолчанию? Все редактируемые настройки всех трёх типов модулей будут заменены. «Отмена» оставит редактируемую конфигурацию без изменений.</translation>
    </message>
    <message>
        <source>Load with defaults</source>
        <translation>Загрузить с настройками по умолчанию</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Новая конфигурация</translation>
    </message>
    <message>
        <source>cancelled, the edited configuration is kept</source>
        <translation>отменено, редактируемая конфигурация сохранена</translation>
    </message>
    <message>
        <source>loaded, with the defaults for %1</source>
        <translation>загружено, с настройками по умолчанию для %1</translation>
    </message>
    <message>
        <source>not installed, the edited configuration is kept</source>
        <translation>не установлено, редактируемая конфигурация сохранена</translation>
    </message>
</context>
<context>
    <name>OpenConnectionDialog</name>
    <message>
        <source>Open Connection</source>
        <translation>Открыть соединение</translation>
    </message>
    <message>
        <source>Only digits and dots: an address is four numbers from 0 to 255, like 192.168.0.10.</source>
        <translation>Только цифры и точки: адрес — это четыре числа от 0 до 255, например 192.168.0.10.</translation>
    </message>
    <message>
        <source>Part %1 is %2: each part of an address is 0 to 255.</source>
        <translation>Часть %1 равна %2: каждая часть адреса — от 0 до 255.</translation>
    </message>
    <message>
        <source>An address is four numbers from 0 to 255 separated by dots, like 192.168.0.10.</source>
        <translation>Адрес — это четыре числа от 0 до 255, разделённые точками, например 192.168.0.10.</translation>
    </message>
    <message>
        <source>IP &amp;Address</source>
        <translation>IP-&amp;адрес</translation>
    </message>
    <message>
        <source>Automatically &amp;read module configuration</source>
        <translation>Автоматически &amp;читать конфигурацию модуля</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Порт</translation>
    </message>
    <message>
        <source>Recent &amp;modules</source>
        <translation>Недавние &amp;модули</translation>
    </message>
    <message>
        <source>Search &amp;network...</source>
        <translation>Поиск в &amp;сети...</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Only digits: a port is a number from 1 to 65535.</source>
        <translation>Только цифры: порт — число от 1 до 65535.</translation>
    </message>
    <message>
        <source>%1 is no module&apos;s address: 0.0.0.0 stands for no address and 255.255.255.255 for every host.</source>
        <translation>%1 не может быть адресом модуля: 0.0.0.0 означает «нет адреса», а 255.255.255.255 — все узлы сети.</translation>
    </message>
    <message>
        <source>Type the module&apos;s port, a number from 1 to 65535 (Modbus TCP: 502).</source>
        <translation>Введите порт модуля — число от 1 до 65535 (Modbus TCP: 502).</translation>
    </message>
    <message>
        <source>Port %1 does not exist: a port is a number from 1 to 65535.</source>
        <translation>Порта %1 не бывает: порт — число от 1 до 65535.</translation>
    </message>
</context>
<context>
    <name>OperationReport</name>
    <message>
        <source>Operation done successfully</source>
        <translation>Операция выполнена успешно</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>Ошибка операции.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>ReportExportAction</name>
    <message>
        <source>Commissioning report of the module type being edited, with a CSV of every setting</source>
        <translation>Протокол пусконаладки для редактируемого типа модуля и CSV-файл со всеми параметрами</translation>
    </message>
    <message>
        <source>Export report</source>
        <translation>Экспорт протокола</translation>
    </message>
    <message>
        <source>PDF document (*.pdf);;HTML page (*.html)</source>
        <translation>Документ PDF (*.pdf);;Страница HTML (*.html)</translation>
    </message>
    <message>
        <source>The report was not written: %1</source>
        <translation>Протокол не записан: %1</translation>
    </message>
    <message>
        <source>&amp;Export report…</source>
        <translation>&amp;Экспорт протокола…</translation>
    </message>
    <message>
        <source>Report written: %1, with the CSV of every setting: %2</source>
        <translation>Протокол записан: %1, CSV всех настроек: %2</translation>
    </message>
    <message>
        <source>The report cannot be written as %1: the CSV of every setting is written beside the report under the same name ending in .csv, and would replace it. Choose a name ending in .pdf or .html.</source>
        <translation>Протокол нельзя записать как %1: CSV всех настроек записывается рядом с протоколом под тем же именем с окончанием .csv и заменил бы его. Выберите имя с окончанием .pdf или .html.</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить?</translation>
    </message>
</context>
<context>
    <name>ScanDialog</name>
    <message>
        <source>These addresses cannot be searched.</source>
        <translation>По этим адресам искать нельзя.</translation>
    </message>
    <message>
        <source>No module answered on port %1 at the %2 addresses searched.</source>
        <translation>Ни один модуль не ответил на порту %1; проверено адресов: %2.</translation>
    </message>
    <message>
        <source>The module is not in work mode: a connection to it is refused until it is back in work mode.</source>
        <translation>Модуль не в рабочем режиме: подключение к нему будет отклонено, пока он не вернётся в рабочий режим.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Найти</translation>
    </message>
    <message>
        <source>Search Network</source>
        <translation>Поиск в сети</translation>
    </message>
    <message>
        <source>&amp;Addresses</source>
        <translation>&amp;Адреса</translation>
    </message>
    <message>
        <source>e.g. 192.168.0.0/24 or 192.168.0.1-254</source>
        <translation>например, 192.168.0.0/24 или 192.168.0.1-254</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Порт</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>Под&amp;ключить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Встроенное ПО</translation>
    </message>
    <message>
        <source>Node id</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Имя устройства</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Searched %1 of %2 addresses on port %3, modules found: %4.</source>
        <translation>Проверено адресов: %1 из %2 (порт %3), найдено модулей: %4.</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 addresses, modules found: %3.</source>
        <translation>Остановлено: проверено адресов %1 из %2, найдено модулей: %3.</translation>
    </message>
    <message>
        <source>Modules found: %1 at %2 addresses. Choose one with the arrow keys and Enter.</source>
        <translation>Найдено модулей: %1; проверено адресов: %2. Выберите модуль клавишами со стрелками и Enter.</translation>
    </message>
</context>
<context>
    <name>StatusFacts</name>
    <message>
        <source>Not read from the module — Ctrl+R reads it</source>
        <translation>Не прочитано из модуля — Ctrl+R прочитает</translation>
    </message>
    <message>
        <source>Module image CRC-32: %1</source>
        <translation>CRC-32 образа модуля: %1</translation>
    </message>
    <message>
        <source>File %1, %2 image CRC-32: %3</source>
        <translation>Файл %1, CRC-32 образа %2: %3</translation>
    </message>
</context>
<context>
    <name>WriteFlow</name>
    <message>
        <source>Settings that differ from the module: %1 (edited -&gt; module).</source>
        <translation>Параметров, отличающихся от модуля: %1 (изменённое -&gt; в модуле).</translation>
    </message>
    <message>
        <source>Edited</source>
        <translation>Редактируемая</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Модуль</translation>
    </message>
    <message>
        <source>Written and verified.</source>
        <translation>Записано и проверено.</translation>
    </message>
    <message>
        <source>Communication settings were changed.</source>
        <translation>Изменены параметры связи.</translation>
    </message>
    <message>
        <source>You need restart module to apply new configuration.</source>
        <translation>Чтобы применить новую конфигурацию, модуль нужно перезапустить.</translation>
    </message>
    <message>
        <source>Restart module now?</source>
        <translation>Перезапустить модуль сейчас?</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>Nothing differs from the module&apos;s configuration; nothing was written.</source>
        <translation>Конфигурация не отличается от записанной в модуле; ничего не записано.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The module holds another configuration than was written. First differing setting: %1</source>
        <translation>Модуль хранит не ту конфигурацию, что была записана. Первый отличающийся параметр: %1</translation>
    </message>
</context>
</TS>
