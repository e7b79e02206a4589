<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>メモリ内の機密データをスワップから保護できません</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>メモリ内の機密データをコア ダンプから除外できません</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>fork した子プロセスでメモリ内の機密データを消去できません</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>コア ダンプを無効にできません</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>オペレーティング システムの乱数源でエラーが発生しました</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>暗号ライブラリを初期化できませんでした</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1。処理を続行します</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>パスワードを保存したドライブはアクセス許可を保持しないため、このコンピューターの他のユーザーがファイルを読み取れる可能性があります</translation>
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
        <translation>ツール バー</translation>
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
        <translation>コピー: 選択したパスワード (Ctrl+C) またはすべてのパスワード (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>保存: 選択したパスワード (Ctrl+S) またはすべてのパスワード (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>ホームページ</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>パスワードのオプション:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>小文字 (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>大文字 (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>数字 (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>記号 (!、@、#、$ など)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>パスワードの長さ:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>パスワードの数:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>生成したパスワード:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>一覧の各パスワードの強度: その長さと、抽出元の文字数の log2 との積です。各文字は独立かつ一様に抽出されるため、これは正確なエントロピー (ビット単位) です。</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>一覧の各パスワードのエントロピー (ビット単位)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>ホームページ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>選択したパスワードをコピー</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>すべてのパスワードをコピー</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>選択したパスワードを保存</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>すべてのパスワードを保存</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>メモリが不足しているため、パスワードを生成できません</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>各 %1 ビット</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>強度</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>強度: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>パスワードの保存...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>テキスト文書 (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
バージョン: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>ほかのユーザーが共有フォルダーに置いたリンクです</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>ほかのユーザーが所有しています</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>リンクです</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を作成できません。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」に書き込めません。%2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>ファイル名またはそのフォルダー名に、このシステムが表示どおりに扱えない文字が含まれています</translation>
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
        <translation>文字コード:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
フォルダーが存在しません。
フォルダーを確認して、もう一度やり直してください。</translation>
    </message>
</context>
</TS>
