<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AddressRange</name>
    <message>
        <source>Type the addresses to search, like 192.168.0.0/24 or 192.168.0.1-254.</source>
        <translation>Введите адреса для поиска, например 192.168.0.0/24 или 192.168.0.1-254.</translation>
    </message>
    <message>
        <source>%1 addresses: at most %2 can be searched at once.</source>
        <translation>Адресов: %1; за один раз можно искать не более %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address: four numbers from 0 to 255 separated by dots.</source>
        <translation>«%1» — не адрес IPv4: нужны четыре числа от 0 до 255, разделённые точками.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the network&apos;s prefix length after &quot;/&quot; is a number from 0 to 32.</source>
        <translation>«%1»: длина префикса сети после «/» — число от 0 до 32.</translation>
    </message>
    <message>
        <source>%1 holds %2 addresses: at most %3 can be searched at once (a prefix of /20 or longer).</source>
        <translation>В %1 адресов: %2; за один раз можно искать не более %3 (префикс /20 или длиннее).</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: after &quot;-&quot; comes the last part of the last address, a number from %2 to 255.</source>
        <translation>«%1»: после «-» указывается последняя часть последнего адреса, число от %2 до 255.</translation>
    </message>
    <message>
        <source>Nothing between two commas or at an end: each entry is an address or a range, like 192.168.0.10, 192.168.1.1-20.</source>
        <translation>Пустая запись между запятыми или в конце: каждая запись — адрес или диапазон, например 192.168.0.10, 192.168.1.1-20.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no module&apos;s address: 0.0.0.0 stands for no address and 255.255.255.255 for every host.</source>
        <translation>«%1» не может быть адресом модуля: 0.0.0.0 означает «нет адреса», а 255.255.255.255 — все узлы сети.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no host: a network&apos;s first address (.0) and its broadcast address (.255 in a /24) are never searched.</source>
        <translation>В «%1» нет ни одного узла: первый адрес сети (.0) и её широковещательный адрес (.255 в сети /24) не опрашиваются.</translation>
    </message>
</context>
<context>
    <name>Dral_ICPConnection</name>
    <message>
        <source>Open connection</source>
        <translation>Открыть соединение</translation>
    </message>
    <message>
        <source>Close connection</source>
        <translation>Закрыть соединение</translation>
    </message>
    <message>
        <source>Read module configuration</source>
        <translation>Чтение конфигурации модуля</translation>
    </message>
    <message>
        <source>Write module configuration</source>
        <translation>Запись конфигурации модуля</translation>
    </message>
    <message>
        <source>Restart module</source>
        <translation>Перезапуск модуля</translation>
    </message>
    <message>
        <source>Read waveform</source>
        <translation>Чтение формы сигнала</translation>
    </message>
    <message>
        <source>Read spectr</source>
        <translation>Чтение спектра</translation>
    </message>
    <message>
        <source>Read device info</source>
        <translation>Чтение информации об устройстве</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>Ожидание...</translation>
    </message>
    <message>
        <source>Cannot read device information</source>
        <translation>Не удалось прочитать информацию об устройстве</translation>
    </message>
    <message>
        <source>Unsupported device type</source>
        <translation>Неподдерживаемый тип устройства</translation>
    </message>
    <message>
        <source>Cannot set up a Modbus TCP link to %1.</source>
        <translation>Не удалось создать соединение Modbus TCP с %1.</translation>
    </message>
    <message>
        <source>%1 refused the connection: nothing accepts Modbus TCP connections at this address and port.</source>
        <translation>%1 отказал в соединении: по этому адресу и порту никто не принимает соединения Modbus TCP.</translation>
    </message>
    <message>
        <source>No answer from %1: the module is switched off, not plugged in or at another address.</source>
        <translation>Нет ответа от %1: модуль выключен, не подключён или находится по другому адресу.</translation>
    </message>
    <message>
        <source>%1 answers, but is not a module of this family: it gives no identity.</source>
        <translation>%1 отвечает, но это не модуль этого семейства: он не выдаёт идентификационные данные.</translation>
    </message>
    <message>
        <source>%1 answers, but is not a module of this family: its device type is &quot;%2&quot;.</source>
        <translation>%1 отвечает, но это не модуль этого семейства: его тип устройства «%2».</translation>
    </message>
    <message>
        <source>%1 answers, but is not a module of this family: it gives no device mode.</source>
        <translation>%1 отвечает, но это не модуль этого семейства: он не выдаёт режим устройства.</translation>
    </message>
    <message>
        <source>The module at %1 is in its boot loader, not in work mode: it does not protect the machine until its firmware is updated.</source>
        <translation>Модуль по адресу %1 находится в загрузчике, а не в рабочем режиме: он не защищает машину, пока его встроенное ПО не обновлено.</translation>
    </message>
    <message>
        <source>The module at %1 is not in work mode (device mode %2).</source>
        <translation>Модуль по адресу %1 не в рабочем режиме (режим устройства %2).</translation>
    </message>
    <message>
        <source>Module connection lost (%1)</source>
        <translation>Соединение с модулем потеряно (%1)</translation>
    </message>
</context>
<context>
    <name>ModuleScanResult</name>
    <message>
        <source>work</source>
        <translation>рабочий</translation>
    </message>
    <message>
        <source>boot loader</source>
        <translation>загрузчик</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестен</translation>
    </message>
    <message>
        <source>mode %1</source>
        <translation>режим %1</translation>
    </message>
</context>
<context>
    <name>WriteBreak</name>
    <message>
        <source>The write broke off before the commit: the module keeps its previous configuration.</source>
        <translation>Запись прервалась до подтверждения: модуль продолжает работать с прежней конфигурацией.</translation>
    </message>
    <message>
        <source>The write broke off after the commit, before it was verified: the new configuration may be active. Read the configuration back from the module before relying on it.</source>
        <translation>Запись прервалась после подтверждения, до проверки: новая конфигурация может уже действовать. Прочитайте конфигурацию из модуля, прежде чем полагаться на неё.</translation>
    </message>
</context>
</TS>
