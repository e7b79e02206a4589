<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CoreMessage</name>
    <message>
        <source>Secrets in memory cannot be locked out of swap</source>
        <translation>Les secrets en mémoire ne peuvent pas être tenus hors de l&apos;espace d&apos;échange</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be kept out of core dumps</source>
        <translation>Les secrets en mémoire ne peuvent pas être exclus des vidages mémoire (core dumps)</translation>
    </message>
    <message>
        <source>Secrets in memory cannot be wiped in a fork child</source>
        <translation>Les secrets en mémoire ne peuvent pas être effacés dans un processus enfant (fork)</translation>
    </message>
    <message>
        <source>Core dumps cannot be turned off</source>
        <translation>Les vidages mémoire (core dumps) ne peuvent pas être désactivés</translation>
    </message>
    <message>
        <source>The operating system&apos;s random source failed</source>
        <translation>La source aléatoire du système d&apos;exploitation a échoué</translation>
    </message>
    <message>
        <source>The cryptography library could not be initialised</source>
        <translation>La bibliothèque de cryptographie n&apos;a pas pu être initialisée</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1; carrying on</source>
        <translation>%1&#xa0;; le programme continue malgré tout</translation>
    </message>
    <message>
        <source>The drive the passwords were saved to keeps no permissions, so other users of this computer may be able to read the file</source>
        <translation>Le lecteur sur lequel les mots de passe ont été enregistrés ne gère pas les autorisations&#xa0;: d&apos;autres utilisateurs de cet ordinateur pourront peut-être lire le fichier</translation>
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
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Generate (Ctrl+G)</source>
        <translation>Générer (Ctrl+G)</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>Copy: the selected password (Ctrl+C) or all passwords (Ctrl+Shift+C)</source>
        <translation>Copier&#xa0;: le mot de passe sélectionné (Ctrl+C) ou tous les mots de passe (Ctrl+Maj+C)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Save: the selected password (Ctrl+S) or all passwords (Ctrl+Shift+S)</source>
        <translation>Enregistrer&#xa0;: le mot de passe sélectionné (Ctrl+S) ou tous les mots de passe (Ctrl+Maj+S)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Password Options:</source>
        <translation>Options du mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>lowercase (a-z)</source>
        <translation>minuscules (a-z)</translation>
    </message>
    <message>
        <source>UPPERCASE (A-Z)</source>
        <translation>MAJUSCULES (A-Z)</translation>
    </message>
    <message>
        <source>Numbers (0-9)</source>
        <translation>Chiffres (0-9)</translation>
    </message>
    <message>
        <source>Symbols (!, @, #, $, etc)</source>
        <translation>Symboles (!, @, #, $, etc.)</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Longueur du mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Number of passwords:</source>
        <translation>Nombre de mots de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Password generated:</source>
        <translation>Mots de passe générés&#xa0;:</translation>
    </message>
    <message>
        <source>Strength of each password in the list: its length times log2 of the number of characters it was drawn from. Every character is drawn independently and uniformly, so this is the exact entropy, in bits.</source>
        <translation>Robustesse de chaque mot de passe de la liste&#xa0;: sa longueur multipliée par le log2 du nombre de caractères parmi lesquels il a été tiré. Chaque caractère est tiré indépendamment et uniformément&#xa0;: c&apos;est donc l&apos;entropie exacte, en bits.</translation>
    </message>
    <message>
        <source>Entropy of each password in the list, in bits</source>
        <translation>Entropie de chaque mot de passe de la liste, en bits</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Site web</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Copy selected password</source>
        <translation>Copier le mot de passe sélectionné</translation>
    </message>
    <message>
        <source>Copy all passwords</source>
        <translation>Copier tous les mots de passe</translation>
    </message>
    <message>
        <source>Save selected password</source>
        <translation>Enregistrer le mot de passe sélectionné</translation>
    </message>
    <message>
        <source>Save all passwords</source>
        <translation>Enregistrer tous les mots de passe</translation>
    </message>
    <message>
        <source>There is not enough memory to make the passwords</source>
        <translation>Il n&apos;y a pas assez de mémoire pour générer les mots de passe</translation>
    </message>
    <message>
        <source>%1 bits each</source>
        <translation>%1 bits chacun</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Robustesse</translation>
    </message>
    <message>
        <source>Strength: %1</source>
        <translation>Robustesse&#xa0;: %1</translation>
    </message>
    <message>
        <source>Save password(s)...</source>
        <translation>Enregistrer les mots de passe...</translation>
    </message>
    <message>
        <source>Text Document (*.txt)</source>
        <translation>Document texte (*.txt)</translation>
    </message>
    <message>
        <source>Velmora
Version: %1

Copyright © %2 %3</source>
        <translation>Velmora
Version&#xa0;: %1

Copyright © %2 %3</translation>
    </message>
    <message>
        <source>About</source>
        <comment>title of the About box</comment>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>TextFileWriter</name>
    <message>
        <source>It is a link that another user put in a shared folder</source>
        <translation>C&apos;est un lien qu&apos;un autre utilisateur a placé dans un dossier partagé</translation>
    </message>
    <message>
        <source>It belongs to another user</source>
        <translation>Il appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>It is a link</source>
        <translation>C&apos;est un lien</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;écrire le fichier «&#xa0;%1&#xa0;». %2</translation>
    </message>
    <message>
        <source>Its name, or the name of one of its folders, has characters that this system cannot take as they are shown</source>
        <translation>Son nom, ou celui de l&apos;un de ses dossiers, contient des caractères que ce système ne peut pas reprendre tels qu&apos;ils sont affichés</translation>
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
        <translation>Unicode big-endian</translation>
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
        <translation>Codage&#xa0;:</translation>
    </message>
    <message>
        <source>%1
The folder does not exist.
Check the folder and try again.</source>
        <translation>%1
Le dossier n&apos;existe pas.
Vérifiez le dossier et réessayez.</translation>
    </message>
</context>
</TS>
