<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FwtoolDialog</name>
    <message>
        <source>Firmware update</source>
        <translation>Обновление встроенного ПО</translation>
    </message>
    <message>
        <source>Show details...</source>
        <translation>Показать подробности...</translation>
    </message>
    <message>
        <source>Hide details...</source>
        <translation>Скрыть подробности...</translation>
    </message>
    <message>
        <source>[line of %1 bytes shortened]</source>
        <translation>[строка длиной %1 байт сокращена]</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Firmware update failed</source>
        <translation>Обновление встроенного ПО не удалось</translation>
    </message>
    <message>
        <source>Firmware update failed: %1</source>
        <translation>Обновление встроенного ПО не удалось: %1</translation>
    </message>
    <message>
        <source>The firmware tool ended with exit code %1.</source>
        <translation>Программа обновления завершилась с кодом %1.</translation>
    </message>
    <message>
        <source>The firmware tool stopped unexpectedly.</source>
        <translation>Программа обновления аварийно прекратила работу.</translation>
    </message>
    <message>
        <source>The firmware tool is still running. Stopping it now can leave the module without working firmware.
Stop the update?</source>
        <translation>Программа обновления ещё работает. Если остановить её сейчас, модуль может остаться без работоспособного встроенного ПО.
Остановить обновление?</translation>
    </message>
    <message>
        <source>Firmware update stopped</source>
        <translation>Обновление встроенного ПО остановлено</translation>
    </message>
    <message>
        <source>before its first stage</source>
        <translation>до своего первого этапа</translation>
    </message>
    <message>
        <source>during the stage &quot;%1&quot;</source>
        <translation>на этапе «%1»</translation>
    </message>
    <message>
        <source>The firmware tool crashed or was killed %1. The firmware update did not end.</source>
        <translation>Программа обновления встроенного ПО аварийно завершилась или была принудительно остановлена %1. Обновление встроенного ПО не завершилось.</translation>
    </message>
    <message>
        <source>The firmware tool %1 could not be started: %2. No firmware was sent to the module.</source>
        <translation>Не удалось запустить программу обновления встроенного ПО %1: %2. Встроенное ПО в модуль не передавалось.</translation>
    </message>
    <message>
        <source>The firmware update was stopped before it ended. The module may be left without working firmware.</source>
        <translation>Обновление встроенного ПО прервано до завершения. Модуль может остаться без работоспособного встроенного ПО.</translation>
    </message>
    <message>
        <source>Launch update process</source>
        <translation>Запуск процесса обновления</translation>
    </message>
    <message>
        <source>Failed at %p%</source>
        <translation>Сбой на %p%</translation>
    </message>
    <message>
        <source>Firmware update failed: the firmware tool could not be started</source>
        <translation>Обновление встроенного ПО не удалось: программа обновления не запустилась</translation>
    </message>
    <message>
        <source>Stopped at %p%</source>
        <translation>Остановлено на %p%</translation>
    </message>
</context>
<context>
    <name>FwtoolOutRecord</name>
    <message>
        <source>Check input parameters</source>
        <translation>Проверка входных параметров</translation>
    </message>
    <message>
        <source>Open device</source>
        <translation>Открытие устройства</translation>
    </message>
    <message>
        <source>Check device information</source>
        <translation>Проверка сведений об устройстве</translation>
    </message>
    <message>
        <source>Get device mode</source>
        <translation>Чтение режима устройства</translation>
    </message>
    <message>
        <source>Check device mode</source>
        <translation>Проверка режима устройства</translation>
    </message>
    <message>
        <source>Get bootloader version</source>
        <translation>Чтение версии загрузчика</translation>
    </message>
    <message>
        <source>Get device state flags</source>
        <translation>Чтение флагов состояния устройства</translation>
    </message>
    <message>
        <source>Get bootloader features</source>
        <translation>Чтение возможностей загрузчика</translation>
    </message>
    <message>
        <source>Check bootloader version</source>
        <translation>Проверка версии загрузчика</translation>
    </message>
    <message>
        <source>Write protected data</source>
        <translation>Запись защищённых данных</translation>
    </message>
    <message>
        <source>Write firmware</source>
        <translation>Запись встроенного ПО</translation>
    </message>
    <message>
        <source>Write signature/hash</source>
        <translation>Запись подписи/хеша</translation>
    </message>
    <message>
        <source>Recovery main firmware</source>
        <translation>Восстановление основного встроенного ПО</translation>
    </message>
    <message>
        <source>Start application</source>
        <translation>Запуск приложения</translation>
    </message>
    <message>
        <source>Invalid input parameter</source>
        <translation>Неверный входной параметр</translation>
    </message>
    <message>
        <source>Insufficient input arguments</source>
        <translation>Недостаточно входных аргументов</translation>
    </message>
    <message>
        <source>Specified invalid interface</source>
        <translation>Указан неверный интерфейс</translation>
    </message>
    <message>
        <source>Cannot open firmware file</source>
        <translation>Не удалось открыть файл встроенного ПО</translation>
    </message>
    <message>
        <source>Cannot open signature file</source>
        <translation>Не удалось открыть файл подписи</translation>
    </message>
    <message>
        <source>Cannot open hash file</source>
        <translation>Не удалось открыть файл хеша</translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation>Ошибка выделения памяти</translation>
    </message>
    <message>
        <source>Resource allocation error</source>
        <translation>Ошибка выделения ресурсов</translation>
    </message>
    <message>
        <source>Bootloader device not found</source>
        <translation>Устройство в режиме загрузчика не найдено</translation>
    </message>
    <message>
        <source>IO request failed</source>
        <translation>Ошибка запроса ввода-вывода</translation>
    </message>
    <message>
        <source>Invalid device name</source>
        <translation>Неверное имя устройства</translation>
    </message>
    <message>
        <source>Invalid serial number</source>
        <translation>Неверный серийный номер</translation>
    </message>
    <message>
        <source>Device not in bootloader mode</source>
        <translation>Устройство не в режиме загрузчика</translation>
    </message>
    <message>
        <source>Bootloader doesn&apos;t support burn withot start application</source>
        <translation>Загрузчик не поддерживает запись без запуска приложения</translation>
    </message>
    <message>
        <source>Bootloader doesn&apos;t support recovery operation</source>
        <translation>Загрузчик не поддерживает восстановление</translation>
    </message>
    <message>
        <source>Invalid output format specified</source>
        <translation>Указан неверный формат вывода</translation>
    </message>
    <message>
        <source>Bootloader doesn&apos;t support protection data</source>
        <translation>Загрузчик не поддерживает защищённые данные</translation>
    </message>
    <message>
        <source>Cannot open file with protected data</source>
        <translation>Не удалось открыть файл с защищёнными данными</translation>
    </message>
    <message>
        <source>Invalid rs baudrate specified</source>
        <translation>Указана неверная скорость RS</translation>
    </message>
    <message>
        <source>Invalid rs parity specified</source>
        <translation>Указана неверная чётность RS</translation>
    </message>
    <message>
        <source>Invalid modbus address specified</source>
        <translation>Указан неверный адрес Modbus</translation>
    </message>
    <message>
        <source>Cannot create modbus context</source>
        <translation>Не удалось создать контекст Modbus</translation>
    </message>
    <message>
        <source>Cannot set modbus address</source>
        <translation>Не удалось задать адрес Modbus</translation>
    </message>
    <message>
        <source>Cannot open modbus port</source>
        <translation>Не удалось открыть порт Modbus</translation>
    </message>
    <message>
        <source>Cannot read modbus registers</source>
        <translation>Не удалось прочитать регистры Modbus</translation>
    </message>
    <message>
        <source>Cannot write modbus registers</source>
        <translation>Не удалось записать регистры Modbus</translation>
    </message>
    <message>
        <source>Cannot create socket for TFTP operations</source>
        <translation>Не удалось создать сокет для обмена по TFTP</translation>
    </message>
    <message>
        <source>Send TFTP packet error</source>
        <translation>Ошибка отправки пакета TFTP</translation>
    </message>
    <message>
        <source>Receive TFTP packet error</source>
        <translation>Ошибка приёма пакета TFTP</translation>
    </message>
    <message>
        <source>Invalid format of received TFTP packet</source>
        <translation>Неверный формат принятого пакета TFTP</translation>
    </message>
    <message>
        <source>TFTP packet response timeout</source>
        <translation>Истекло время ожидания ответа на пакет TFTP</translation>
    </message>
    <message>
        <source>Invalid TFTP host address specified</source>
        <translation>Указан неверный адрес узла TFTP</translation>
    </message>
    <message>
        <source>Invalid UDP port for TFTP interface specified</source>
        <translation>Указан неверный порт UDP для интерфейса TFTP</translation>
    </message>
    <message>
        <source>Invalid TFTP block size specified</source>
        <translation>Указан неверный размер блока TFTP</translation>
    </message>
    <message>
        <source>Receive TFTP error packet</source>
        <translation>Принят пакет ошибки TFTP</translation>
    </message>
    <message>
        <source>Received TFTP packets overflow</source>
        <translation>Переполнение принятых пакетов TFTP</translation>
    </message>
    <message>
        <source>Receive insufficient data over TFTP</source>
        <translation>По TFTP принято недостаточно данных</translation>
    </message>
    <message>
        <source>Received not expected TFTP packet</source>
        <translation>Принят неожиданный пакет TFTP</translation>
    </message>
    <message>
        <source>Socket system initialization error</source>
        <translation>Ошибка инициализации системы сокетов</translation>
    </message>
    <message>
        <source>Signature check failed</source>
        <translation>Проверка подписи не пройдена</translation>
    </message>
    <message>
        <source>Cannot write unstable firmware as reserve copy</source>
        <translation>Нельзя записать нестабильное встроенное ПО как резервную копию</translation>
    </message>
    <message>
        <source>Firmware file is invalid or for another device type</source>
        <translation>Файл встроенного ПО повреждён или предназначен для другого типа устройства</translation>
    </message>
    <message>
        <source>Incorrect sign for start write firmware</source>
        <translation>Неверный признак начала записи встроенного ПО</translation>
    </message>
    <message>
        <source>Write this type of firmware is disabled</source>
        <translation>Запись встроенного ПО этого типа запрещена</translation>
    </message>
    <message>
        <source>Flash memory write error</source>
        <translation>Ошибка записи флеш-памяти</translation>
    </message>
    <message>
        <source>Invalid start address in firmware</source>
        <translation>Неверный начальный адрес во встроенном ПО</translation>
    </message>
    <message>
        <source>Invalid request data length</source>
        <translation>Неверная длина данных запроса</translation>
    </message>
    <message>
        <source>Invalid command</source>
        <translation>Неверная команда</translation>
    </message>
    <message>
        <source>Unpack operation is not supported</source>
        <translation>Распаковка не поддерживается</translation>
    </message>
    <message>
        <source>Unpack operation is not complete</source>
        <translation>Распаковка не завершена</translation>
    </message>
    <message>
        <source>Firmware integrity check error</source>
        <translation>Ошибка проверки целостности встроенного ПО</translation>
    </message>
    <message>
        <source>Invalid flash write sector</source>
        <translation>Неверный сектор записи флеш-памяти</translation>
    </message>
    <message>
        <source>Write firmware without signature is disabled</source>
        <translation>Запись встроенного ПО без подписи запрещена</translation>
    </message>
    <message>
        <source>Invalid firmware hash</source>
        <translation>Неверный хеш встроенного ПО</translation>
    </message>
    <message>
        <source>Write development firmware is disabled</source>
        <translation>Запись отладочного встроенного ПО запрещена</translation>
    </message>
    <message>
        <source>Unsupported special command code</source>
        <translation>Неподдерживаемый код специальной команды</translation>
    </message>
    <message>
        <source>Invalid special command parameters</source>
        <translation>Неверные параметры специальной команды</translation>
    </message>
    <message>
        <source>Invalid special command sign</source>
        <translation>Неверный признак специальной команды</translation>
    </message>
    <message>
        <source>Reserve copy is&apos;t present</source>
        <translation>Резервная копия отсутствует</translation>
    </message>
    <message>
        <source>Main application is&apos;t present</source>
        <translation>Основное приложение отсутствует</translation>
    </message>
    <message>
        <source>Invalid firmware size</source>
        <translation>Неверный размер встроенного ПО</translation>
    </message>
    <message>
        <source>invalid protection block size</source>
        <translation>неверный размер защищённого блока</translation>
    </message>
    <message>
        <source>Write protected block is disabled</source>
        <translation>Запись защищённого блока запрещена</translation>
    </message>
    <message>
        <source>Protected block integrity check error</source>
        <translation>Ошибка проверки целостности защищённого блока</translation>
    </message>
    <message>
        <source>Invalid register address</source>
        <translation>Неверный адрес регистра</translation>
    </message>
    <message>
        <source>Operation aborted by another request</source>
        <translation>Операция прервана другим запросом</translation>
    </message>
    <message>
        <source>Invalid xz archive format</source>
        <translation>Неверный формат архива xz</translation>
    </message>
    <message>
        <source>Invalid signature format</source>
        <translation>Неверный формат подписи</translation>
    </message>
    <message>
        <source>Flash compare operation failed</source>
        <translation>Сравнение флеш-памяти не удалось</translation>
    </message>
    <message>
        <source>Flash erase error</source>
        <translation>Ошибка стирания флеш-памяти</translation>
    </message>
    <message>
        <source>Current firmware is not selected</source>
        <translation>Текущее встроенное ПО не выбрано</translation>
    </message>
    <message>
        <source>Unsupported firmware type</source>
        <translation>Неподдерживаемый тип встроенного ПО</translation>
    </message>
    <message>
        <source>Received not complete signature packet</source>
        <translation>Принят неполный пакет подписи</translation>
    </message>
    <message>
        <source>Invalid signature packet format</source>
        <translation>Неверный формат пакета подписи</translation>
    </message>
    <message>
        <source>Unsupported signature cryptographic algorithm</source>
        <translation>Неподдерживаемый криптографический алгоритм подписи</translation>
    </message>
    <message>
        <source>Unsupported signature hash algorithm</source>
        <translation>Неподдерживаемый алгоритм хеширования подписи</translation>
    </message>
    <message>
        <source>Utility error</source>
        <translation>Ошибка программы</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Ошибка устройства</translation>
    </message>
    <message>
        <source>Interface error</source>
        <translation>Ошибка интерфейса</translation>
    </message>
    <message>
        <source>Done successfully</source>
        <translation>Успешно выполнено</translation>
    </message>
    <message>
        <source>Reserve copy damaged</source>
        <translation>Резервная копия повреждена</translation>
    </message>
</context>
</TS>
