<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>تعذّر قفل البيانات السرية في الذاكرة لمنع نقلها إلى مساحة التبديل</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>تعذّر استبعاد البيانات السرية في الذاكرة من تفريغات الذاكرة</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>تعذّر محو البيانات السرية في الذاكرة في العملية الفرعية (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>تعذّر إيقاف تفريغات الذاكرة</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>فشل مصدر العشوائية في نظام التشغيل</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>تعذّرت تهيئة مكتبة التشفير</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1؛ يواصل البرنامج العمل</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>لا يحتفظ محرك الأقراص الذي حُفظت عليه كلمات المرور بالأذونات، لذا قد يتمكن مستخدمون آخرون لهذا الحاسوب من قراءة الملف</translation>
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
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Toolbar</source>
        <translation>شريط الأدوات</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>توليد (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>توليد</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>نسخ: كلمة المرور المحددة (Ctrl+C) أو كل كلمات المرور (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>حفظ: كلمة المرور المحددة (Ctrl+S) أو كل كلمات المرور (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>خيارات كلمة المرور:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>أحرف صغيرة (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>أحرف كبيرة (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>أرقام (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>رموز (!، @، #، $، إلخ)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>طول كلمة المرور:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>عدد كلمات المرور:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>كلمات المرور المولَّدة:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>قوة كل كلمة مرور في القائمة: طولها مضروبًا في log2 لعدد الأحرف التي سُحبت منها. يُسحب كل حرف على نحو مستقل وبتوزيع منتظم، ولذا فهذه هي الإنتروبيا الدقيقة بالبت.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>إنتروبيا كل كلمة مرور في القائمة، بالبت</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;تعليمات</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;خروج</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>ال&amp;موقع</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;حول</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>نسخ كلمة المرور المحددة</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>نسخ كل كلمات المرور</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>حفظ كلمة المرور المحددة</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>حفظ كل كلمات المرور</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>لا توجد ذاكرة كافية لتوليد كلمات المرور</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 بت لكل منها</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>القوة</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>القوة: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>حفظ كلمات المرور...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>مستند نصي (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
الإصدار: %1

حقوق النشر © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>حول</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>إنه رابط وضعه مستخدم آخر في مجلد مشترك</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>يملكه مستخدم آخر</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>ليس ملفًا عاديًا</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>إنه رابط</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>تعذّر إنشاء الملف &quot;&#x2066;%1&#x2069;&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>تعذّرت الكتابة في الملف &quot;&#x2066;%1&#x2069;&quot;. %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>يحتوي اسمه، أو اسم أحد مجلداته، على أحرف لا يستطيع هذا النظام قبولها كما تظهر</translation>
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
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Big Endian Unicode</source>
        <translation>Unicode big endian</translation>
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
        <translation>الترميز:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>&#x2066;%1&#x2069;
المجلد غير موجود.
تحقق من المجلد وحاول مرة أخرى.</translation>
    </message>
</context>
</TS>
