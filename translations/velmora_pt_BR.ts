<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Os segredos na memória não podem ser mantidos fora da área de troca (swap)</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Os segredos na memória não podem ser excluídos dos despejos de memória (core dumps)</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Os segredos na memória não podem ser apagados em um processo filho (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Não é possível desativar os despejos de memória (core dumps)</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>A fonte de aleatoriedade do sistema operacional falhou</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>Não foi possível inicializar a biblioteca de criptografia</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; o programa continua mesmo assim</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>A unidade em que as senhas foram salvas não mantém permissões, então outros usuários deste computador podem conseguir ler o arquivo</translation>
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
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Gerar (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Gerar</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Copiar: a senha selecionada (Ctrl+C) ou todas as senhas (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Salvar: a senha selecionada (Ctrl+S) ou todas as senhas (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Opções de senha:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>minúsculas (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>MAIÚSCULAS (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Números (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Símbolos (!, @, #, $ etc.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Tamanho da senha:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Número de senhas:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Senhas geradas:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Força de cada senha da lista: seu tamanho vezes o log2 do número de caracteres dos quais ela foi sorteada. Cada caractere é sorteado de forma independente e uniforme, portanto esta é a entropia exata, em bits.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropia de cada senha da lista, em bits</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>Si&amp;te</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Sobre</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Copiar a senha selecionada</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Copiar todas as senhas</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Salvar a senha selecionada</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Salvar todas as senhas</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Não há memória suficiente para gerar as senhas</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 bits cada</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Força</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Força: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Salvar senhas...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Documento de texto (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Versão: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>Sobre</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>É um link que outro usuário colocou em uma pasta compartilhada</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Pertence a outro usuário</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Não é um arquivo comum</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>É um link</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Não é possível criar o arquivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Não é possível gravar o arquivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>O nome dele, ou o de uma de suas pastas, tem caracteres que este sistema não consegue aceitar como são exibidos</translation>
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
        <translation>Codificação:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
A pasta não existe.
Verifique a pasta e tente novamente.</translation>
    </message>
</context>
</TS>
