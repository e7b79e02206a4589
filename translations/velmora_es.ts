<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Los secretos en memoria no se pueden mantener fuera del espacio de intercambio</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Los secretos en memoria no se pueden excluir de los volcados de memoria</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Los secretos en memoria no se pueden borrar en un proceso hijo (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>No se pueden desactivar los volcados de memoria</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>Ha fallado la fuente aleatoria del sistema operativo</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>No se pudo inicializar la biblioteca criptográfica</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1; el programa continúa de todos modos</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>La unidad en la que se guardaron las contraseñas no admite permisos, por lo que otros usuarios de este equipo podrían leer el archivo</translation>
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
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Generar (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Copiar: la contraseña seleccionada (Ctrl+C) o todas las contraseñas (Ctrl+Mayús+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Guardar: la contraseña seleccionada (Ctrl+S) o todas las contraseñas (Ctrl+Mayús+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Opciones de contraseña:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>minúsculas (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>MAYÚSCULAS (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Números (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Símbolos (!, @, #, $, etc.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Longitud de la contraseña:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Número de contraseñas:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Contraseñas generadas:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Fortaleza de cada contraseña de la lista: su longitud multiplicada por el log2 del número de caracteres entre los que se eligió. Cada carácter se elige de forma independiente y uniforme, así que esta es la entropía exacta, en bits.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropía de cada contraseña de la lista, en bits</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>Sitio &amp;web</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Copiar la contraseña seleccionada</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Copiar todas las contraseñas</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Guardar la contraseña seleccionada</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Guardar todas las contraseñas</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>No hay memoria suficiente para generar las contraseñas</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 bits cada una</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Fortaleza</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Fortaleza: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Guardar contraseñas...</translation>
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
Versión: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>Es un enlace que otro usuario puso en una carpeta compartida</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Pertenece a otro usuario</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>Es un enlace</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>No se puede escribir el archivo «%1». %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Su nombre, o el de una de sus carpetas, contiene caracteres que este sistema no puede aceptar tal como se muestran</translation>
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
        <translation>Codificación:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
La carpeta no existe.
Compruebe la carpeta e inténtelo de nuevo.</translation>
    </message>
</context>
</TS>
