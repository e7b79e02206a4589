<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Секретные данные в памяти не удаётся защитить от выгрузки в файл подкачки</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Секретные данные в памяти не удаётся исключить из дампов памяти</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Секретные данные в памяти не удаётся стереть в дочернем процессе (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Не удаётся отключить дампы памяти</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>Сбой системного источника случайных чисел</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>Не удалось инициализировать криптографическую библиотеку</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; работа продолжается</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>Диск, на который сохранены пароли, не поддерживает права доступа, поэтому другие пользователи этого компьютера могут прочитать файл</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>%1.</source>
        <comment>a sentence with its full stop</comment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Создать (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Копировать: выбранный пароль (Ctrl+C) или все пароли (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Сохранить: выбранный пароль (Ctrl+S) или все пароли (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Параметры пароля:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>строчные буквы (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>ПРОПИСНЫЕ БУКВЫ (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Цифры (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Символы (!, @, #, $ и т. д.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Длина пароля:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Число паролей:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Создано паролей:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Стойкость каждого пароля в списке: его длина, умноженная на log2 числа символов, из которых он выбирался. Каждый символ выбирается независимо и равновероятно, поэтому это точная энтропия в битах.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Энтропия каждого пароля в списке в битах</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Сайт</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Копировать выбранный пароль</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Копировать все пароли</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Сохранить выбранный пароль</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Сохранить все пароли</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Недостаточно памяти для создания паролей</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 бита на пароль</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Стойкость</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Стойкость: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Сохранить пароли...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Текстовый документ (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Версия: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>О программе</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>Это ссылка, которую другой пользователь поместил в общую папку</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Файл принадлежит другому пользователю</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>Это ссылка</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удаётся создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Не удаётся записать файл «%1». %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Его имя или имя одной из его папок содержит символы, которые эта система не может принять в том виде, в каком они показаны</translation>
    </message>
</context>
<context>
    <name>velmora::platform::TextFileSaveDialog</name>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Юникод</translation>
    </message>
    <message>
        <source>Big Endian Unicode</source>
        <translation>Юникод big endian</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-7</source>
        <translation>UTF-7</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Кодировка:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
Папка не существует.
Проверьте папку и повторите попытку.</translation>
    </message>
</context>
</TS>
