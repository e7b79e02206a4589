<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>无法锁定内存中的机密数据以防其被换出到交换空间</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>无法将内存中的机密数据排除在核心转储之外</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>无法在 fork 出的子进程中擦除内存中的机密数据</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>无法关闭核心转储</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>操作系统的随机源出错</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>无法初始化加密库</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1；程序将继续运行</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>保存密码的驱动器不支持权限设置，此计算机的其他用户可能可以读取该文件</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>%1.</source>
        <comment>a sentence with its full stop</comment>
        <translation>%1。</translation>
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
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>生成 (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>复制：所选密码 (Ctrl+C) 或全部密码 (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>保存：所选密码 (Ctrl+S) 或全部密码 (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>密码选项：</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>小写字母 (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>大写字母 (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>数字 (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>符号 (!、@、#、$ 等)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>密码长度：</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>密码数量：</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>已生成密码：</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>列表中每个密码的强度：其长度乘以所抽取字符集大小的 log2。每个字符都是独立且均匀地抽取的，因此这就是精确的熵，单位为比特。</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>列表中每个密码的熵，单位为比特</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>主页(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>复制所选密码</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>复制全部密码</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>保存所选密码</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>保存全部密码</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>内存不足，无法生成密码</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>每个 %1 比特</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>强度</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>强度：%1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>保存密码...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>文本文档 (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
版本：%1

版权所有 © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>这是其他用户放在共享文件夹中的链接</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>该文件属于其他用户</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>这是一个链接</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>无法创建文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”。%2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>其名称或其所在某个文件夹的名称包含此系统无法按显示原样接受的字符</translation>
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
        <translation>编码：</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
文件夹不存在。
请检查文件夹后重试。</translation>
    </message>
</context>
</TS>
