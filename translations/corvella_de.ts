<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Core</name>
    <message>
        <source>Unable to Save Database.</source>
        <translation>Die Datenbank konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Installing for a handheld user is not available in this build.</source>
        <translation>Das Installieren für einen Handheld-Benutzer ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Error Creating CSV Document File!</source>
        <translation>Fehler beim Erstellen der CSV-Datei!</translation>
    </message>
    <message>
        <source>Error Creating Text File!</source>
        <translation>Fehler beim Erstellen der Textdatei!</translation>
    </message>
    <message>
        <source>PDF output is not available in this build.</source>
        <translation>Die PDF-Ausgabe ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Error Creating PDF File!</source>
        <translation>Fehler beim Erstellen der PDF-Datei!</translation>
    </message>
    <message>
        <source>File %1 already exists.  Overwrite?</source>
        <translation>Die Datei %1 existiert bereits.  Überschreiben?</translation>
    </message>
    <message>
        <source>QUESTION</source>
        <translation>FRAGE</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>There are too many databases already open.</source>
        <translation>Es sind bereits zu viele Datenbanken geöffnet.</translation>
    </message>
    <message>
        <source>Could Not Launch Command</source>
        <translation>Der Befehl konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>MM/DD/YY   (eg, 12/25/97)</source>
        <translation>MM/TT/JJ   (z. B. 12/25/97)</translation>
    </message>
    <message>
        <source>DD/MM/YY   (eg, 25/12/97)</source>
        <translation>TT/MM/JJ   (z. B. 25/12/97)</translation>
    </message>
    <message>
        <source>DD.MM.YY    (eg, 25.12.97)</source>
        <translation>TT.MM.JJ    (z. B. 25.12.97)</translation>
    </message>
    <message>
        <source>DD-MM-YY    (eg, 25-12-97)</source>
        <translation>TT-MM-JJ    (z. B. 25-12-97)</translation>
    </message>
    <message>
        <source>YY/MM/DD   (eg, 97/12/25)</source>
        <translation>JJ/MM/TT   (z. B. 97/12/25)</translation>
    </message>
    <message>
        <source>YY.MM.DD   (eg, 97.12.25)</source>
        <translation>JJ.MM.TT   (z. B. 97.12.25)</translation>
    </message>
    <message>
        <source>YY-MM-DD   (eg, 97-12-25)</source>
        <translation>JJ-MM-TT   (z. B. 97-12-25)</translation>
    </message>
    <message>
        <source>HH:MMam/pm  (eg, 2:51 PM)</source>
        <translation>HH:MM am/pm  (z. B. 2:51 PM)</translation>
    </message>
    <message>
        <source>HH:MM             (eg, 14:51)</source>
        <translation>HH:MM             (z. B. 14:51)</translation>
    </message>
    <message>
        <source>HH.MMam/pm  (eg, 2.51 PM)</source>
        <translation>HH.MM am/pm  (z. B. 2.51 PM)</translation>
    </message>
    <message>
        <source>HH.MM             (eg, 14.51)</source>
        <translation>HH.MM             (z. B. 14.51)</translation>
    </message>
    <message>
        <source>HH,MM             (eg, 14,51)</source>
        <translation>HH,MM             (z. B. 14,51)</translation>
    </message>
    <message>
        <source>Decimal Point Separates Float values</source>
        <translation>Dezimalpunkt trennt Kommazahlen</translation>
    </message>
    <message>
        <source>Comma Separates Float values</source>
        <translation>Dezimalkomma trennt Kommazahlen</translation>
    </message>
    <message>
        <source>When exporting, export linked field&apos;s</source>
        <translation>Beim Exportieren von verknüpften Feldern ausgeben</translation>
    </message>
    <message>
        <source>Recalculating Fields...</source>
        <translation>Felder werden neu berechnet …</translation>
    </message>
    <message>
        <source>Resorting...</source>
        <translation>Wird neu sortiert …</translation>
    </message>
    <message>
        <source>Recalculating Previous Record Calculations...</source>
        <translation>Berechnungen mit dem vorherigen Datensatz werden neu berechnet …</translation>
    </message>
    <message>
        <source>ERROR!</source>
        <translation>FEHLER!</translation>
    </message>
    <message>
        <source>Action Not Allowed for this Database!</source>
        <translation>Diese Aktion ist für diese Datenbank nicht erlaubt!</translation>
    </message>
    <message>
        <source>ACCESS DENIED</source>
        <translation>ZUGRIFF VERWEIGERT</translation>
    </message>
    <message>
        <source>Not enough memory to read in database values!</source>
        <translation>Nicht genug Speicher, um die Werte der Datenbank einzulesen!</translation>
    </message>
    <message>
        <source>Not Found in Database!</source>
        <translation>In der Datenbank nicht gefunden!</translation>
    </message>
    <message>
        <source>NOT FOUND</source>
        <translation>NICHT GEFUNDEN</translation>
    </message>
    <message>
        <source>This type of field (%1) cannot currently be sorted!</source>
        <translation>Nach dieser Feldart (%1) kann derzeit nicht sortiert werden!</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Since this field (%1) references other records, it&apos;s value is relative to it&apos;s position, meaning that it cannot be the basis for a sort!</source>
        <translation>Da dieses Feld (%1) auf andere Datensätze verweist, hängt sein Wert von seiner Position ab; es kann daher nicht als Grundlage einer Sortierung dienen!</translation>
    </message>
    <message>
        <source>Not Used</source>
        <translation>Nicht verwendet</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Kommazahl</translation>
    </message>
    <message>
        <source>Pop-Up</source>
        <translation>Auswahlliste</translation>
    </message>
    <message>
        <source>Check-Box</source>
        <translation>Ankreuzfeld</translation>
    </message>
    <message>
        <source>Unique</source>
        <translation>Eindeutig</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>Verknüpft</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>DB Popup</source>
        <translation>DB-Auswahlliste</translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation>Berechnet</translation>
    </message>
    <message>
        <source>+ (Add)</source>
        <translation>+ (Addieren)</translation>
    </message>
    <message>
        <source>- (Subtract)</source>
        <translation>- (Subtrahieren)</translation>
    </message>
    <message>
        <source>* (Multiply)</source>
        <translation>* (Multiplizieren)</translation>
    </message>
    <message>
        <source>/ (Divide)</source>
        <translation>/ (Dividieren)</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>To 4 Decimal Places</source>
        <translation>Auf 4 Dezimalstellen</translation>
    </message>
    <message>
        <source>To 3 Decimal Places</source>
        <translation>Auf 3 Dezimalstellen</translation>
    </message>
    <message>
        <source>To 2 Decimal Places</source>
        <translation>Auf 2 Dezimalstellen</translation>
    </message>
    <message>
        <source>To 1 Decimal Place</source>
        <translation>Auf 1 Dezimalstelle</translation>
    </message>
    <message>
        <source>ERROR: Cannot Open File: %1 for reading
%2</source>
        <translation>FEHLER: Die Datei %1 kann nicht zum Lesen geöffnet werden
%2</translation>
    </message>
    <message>
        <source>ERROR: File selected is not a Corvella Database!</source>
        <translation>FEHLER: Die gewählte Datei ist keine Corvella-Datenbank!</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Exporting to .CSV File...</source>
        <translation>Export in CSV-Datei …</translation>
    </message>
    <message>
        <source>Reading and Writing Record %1...</source>
        <translation>Datensatz %1 wird gelesen und geschrieben …</translation>
    </message>
    <message>
        <source>ERROR:Reading Record: %1</source>
        <translation>FEHLER beim Lesen von Datensatz %1</translation>
    </message>
    <message>
        <source>%1 characters of the CSV file have no place in the database&apos;s character set (Windows-1252) and were imported as &quot;?&quot;.</source>
        <translation>%1 Zeichen der CSV-Datei kommen im Zeichensatz der Datenbank (Windows-1252) nicht vor und wurden als „?“ importiert.</translation>
    </message>
    <message>
        <source>%1 columns of the CSV file were left out, from column %2 on: a database holds %3 fields.</source>
        <translation>%1 Spalten der CSV-Datei wurden ab Spalte %2 ausgelassen: Eine Datenbank hat %3 Felder.</translation>
    </message>
    <message>
        <source>ERROR:Opening CSV File for Reading</source>
        <translation>FEHLER beim Öffnen der CSV-Datei zum Lesen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Inspecting .CSV File...</source>
        <translation>CSV-Datei wird untersucht …</translation>
    </message>
    <message>
        <source>Inspecting .CSV File... This may take some time...</source>
        <translation>CSV-Datei wird untersucht … Das kann etwas dauern …</translation>
    </message>
    <message>
        <source>Importing from .CSV File...</source>
        <translation>Import aus CSV-Datei …</translation>
    </message>
    <message>
        <source>Reading CSV Line #%1</source>
        <translation>CSV-Zeile %1 wird gelesen</translation>
    </message>
    <message>
        <source>Writing PDB Record #%1</source>
        <translation>PDB-Datensatz %1 wird geschrieben</translation>
    </message>
    <message>
        <source>Error:Reading Line %1!</source>
        <translation>Fehler beim Lesen von Zeile %1!</translation>
    </message>
    <message>
        <source>Error:Writing PDB Record #%1!</source>
        <translation>Fehler beim Schreiben von PDB-Datensatz %1!</translation>
    </message>
    <message>
        <source>Sorry, You do Not have Security Access to Perform this Operation!</source>
        <translation>Sie haben leider keine Zugriffsrechte für diesen Vorgang!</translation>
    </message>
    <message>
        <source>Password Incorrect!</source>
        <translation>Falsches Passwort!</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Passwort eingeben:</translation>
    </message>
    <message>
        <source>Exporting to Microsoft Word Document File...</source>
        <translation>Export in Microsoft-Word-Dokument …</translation>
    </message>
    <message>
        <source>Calculating Report...</source>
        <translation>Bericht wird berechnet …</translation>
    </message>
    <message>
        <source>Can&apos;t Switch these Field Types without data loss.  Continue?</source>
        <translation>Diese Feldarten lassen sich nicht ohne Datenverlust umstellen.  Fortfahren?</translation>
    </message>
    <message>
        <source>Converting To Integer...</source>
        <translation>Umwandlung in Ganzzahl …</translation>
    </message>
    <message>
        <source>Converting To CheckBox...</source>
        <translation>Umwandlung in Ankreuzfeld …</translation>
    </message>
    <message>
        <source>Converting To Unique...</source>
        <translation>Umwandlung in Eindeutig …</translation>
    </message>
    <message>
        <source>Converting To Link...</source>
        <translation>Umwandlung in Verknüpfung …</translation>
    </message>
    <message>
        <source>Converting To Linked...</source>
        <translation>Umwandlung in Verknüpft …</translation>
    </message>
    <message>
        <source>Converting To Date...</source>
        <translation>Umwandlung in Datum …</translation>
    </message>
    <message>
        <source>Converting To Time...</source>
        <translation>Umwandlung in Uhrzeit …</translation>
    </message>
    <message>
        <source>Converting To String...</source>
        <translation>Umwandlung in Text …</translation>
    </message>
    <message>
        <source>Converting To Float...</source>
        <translation>Umwandlung in Kommazahl …</translation>
    </message>
    <message>
        <source>Converting From Not-Used...</source>
        <translation>Umwandlung aus „Nicht verwendet“ …</translation>
    </message>
    <message>
        <source>Use the existing data in this field for the unique values? (Note: The values must be unique numbers for this to convert properly.)</source>
        <translation>Die vorhandenen Daten dieses Felds als eindeutige Werte verwenden? (Hinweis: Die Werte müssen dafür eindeutige Zahlen sein.)</translation>
    </message>
    <message>
        <source>Use the existing data in this field for the link values? (Note: The values must be unique numbers for this to convert properly.)</source>
        <translation>Die vorhandenen Daten dieses Felds als Verknüpfungswerte verwenden? (Hinweis: Die Werte müssen dafür eindeutige Zahlen sein.)</translation>
    </message>
    <message>
        <source>Use the existing data in this field for the linked values? (Note: The values must be numbers that relate to the link field for this to convert properly.)</source>
        <translation>Die vorhandenen Daten dieses Felds als verknüpfte Werte verwenden? (Hinweis: Die Werte müssen dafür Zahlen sein, die zum Verknüpfungsfeld passen.)</translation>
    </message>
    <message>
        <source>Exporting to HTML File...</source>
        <translation>Export in HTML-Datei …</translation>
    </message>
    <message>
        <source>Unable to save the Linked Database %1</source>
        <translation>Die verknüpfte Datenbank %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Linked Database is not present in this user&apos;s folder!</source>
        <translation>Die verknüpfte Datenbank fehlt im Ordner dieses Benutzers!</translation>
    </message>
    <message>
        <source>Unable to open Linked Database in this user&apos;s folder!</source>
        <translation>Die verknüpfte Datenbank im Ordner dieses Benutzers kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Would you like to delete the linked records also? (Y/N)</source>
        <translation>Sollen die verknüpften Datensätze ebenfalls gelöscht werden?</translation>
    </message>
    <message>
        <source>Exporting to Microsoft Excel File...</source>
        <translation>Export in Microsoft-Excel-Datei …</translation>
    </message>
    <message>
        <source>Exporting to XML File...</source>
        <translation>Export in XML-Datei …</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>HINWEIS</translation>
    </message>
    <message>
        <source>Export Records to Text</source>
        <translation>Datensätze als Text exportieren</translation>
    </message>
    <message>
        <source>Text files (*.TXT)|*.TXT|All files (*.*)|*.*</source>
        <translation>Textdateien (*.TXT)|*.TXT|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Exported OK</source>
        <translation>Exportiert</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>CSV Document File Created.</source>
        <translation>CSV-Datei erstellt.</translation>
    </message>
    <message>
        <source>Export Database</source>
        <translation>Datenbank exportieren</translation>
    </message>
    <message>
        <source>File Not Selected</source>
        <translation>Keine Datei gewählt</translation>
    </message>
    <message>
        <source>XML files (*.XML)|*.XML|All files (*.*)|*.*</source>
        <translation>XML-Dateien (*.XML)|*.XML|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>XML File Created.</source>
        <translation>XML-Datei erstellt.</translation>
    </message>
    <message>
        <source>Error creating XML File.</source>
        <translation>Fehler beim Erstellen der XML-Datei.</translation>
    </message>
    <message>
        <source>HTML files (*.HTM)|*.HTM|HTML files (*.HTML)|*.HTML|All files (*.*)|*.*</source>
        <translation>HTML-Dateien (*.HTM)|*.HTM|HTML-Dateien (*.HTML)|*.HTML|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML File Created.</source>
        <translation>HTML-Datei erstellt.</translation>
    </message>
    <message>
        <source>Error creating HTML File.</source>
        <translation>Fehler beim Erstellen der HTML-Datei.</translation>
    </message>
    <message>
        <source>Word files (*.DOC)|*.DOC|All files (*.*)|*.*</source>
        <translation>Word-Dateien (*.DOC)|*.DOC|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Word Document File Created.</source>
        <translation>Word-Dokument erstellt.</translation>
    </message>
    <message>
        <source>Error creating Word Document File.</source>
        <translation>Fehler beim Erstellen des Word-Dokuments.</translation>
    </message>
    <message>
        <source>Excel Workbook (*.XLSX)|*.XLSX|All files (*.*)|*.*</source>
        <translation>Excel-Arbeitsmappe (*.XLSX)|*.XLSX|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Export to Excel was successful.</source>
        <translation>Der Export nach Excel war erfolgreich.</translation>
    </message>
    <message>
        <source>Action Not Allowed</source>
        <translation>Aktion nicht erlaubt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Can only accept one file at a time</source>
        <translation>Es kann nur eine Datei auf einmal angenommen werden</translation>
    </message>
    <message>
        <source>PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*</source>
        <translation>PDB-Dateien (*.PDB)|*.PDB|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>Cannot locate file: %1</source>
        <translation>Die Datei wurde nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Unable to print: the printer could not be started.</source>
        <translation>Drucken nicht möglich: Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Read with errors</source>
        <translation>Mit Fehlern gelesen</translation>
    </message>
    <message>
        <source>Since you are using the Corvella Pocket PC Conduit, you should be pointing to the equivalent file from the folder: %1, which will allow for the changes to synchronize back to the handheld properly.  Would you like to change to the correct path instead?</source>
        <translation>Da Sie den Corvella-Pocket-PC-Conduit verwenden, sollten Sie die entsprechende Datei aus dem Ordner %1 öffnen; nur dann werden die Änderungen richtig mit dem Handheld abgeglichen.  Möchten Sie stattdessen den richtigen Pfad verwenden?</translation>
    </message>
    <message>
        <source>Save Database As</source>
        <translation>Datenbank speichern unter</translation>
    </message>
    <message>
        <source>ERROR: Field Types of Database:%1 do not match that of this database!</source>
        <translation>FEHLER: Die Feldarten der Datenbank %1 passen nicht zu denen dieser Datenbank!</translation>
    </message>
    <message>
        <source>Unable to Save Database %1.</source>
        <translation>Die Datenbank %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>ERROR: Cannot perform this operation to the same database</source>
        <translation>FEHLER: Dieser Vorgang ist mit derselben Datenbank nicht möglich</translation>
    </message>
    <message>
        <source>Unable to Install File: %1 to User: %2</source>
        <translation>Die Datei %1 konnte nicht für den Benutzer %2 installiert werden</translation>
    </message>
    <message>
        <source>J-Pilot&apos;s install list holds one file name per line, and this file&apos;s name contains a line break.  Rename the file and install it again.</source>
        <translation>Die Installationsliste von J-Pilot enthält einen Dateinamen je Zeile, und der Name dieser Datei enthält einen Zeilenumbruch.  Benennen Sie die Datei um und installieren Sie sie erneut.</translation>
    </message>
    <message>
        <source>Link Database is not present in this user&apos;s folder!</source>
        <translation>Die Verknüpfungsdatenbank fehlt im Ordner dieses Benutzers!</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen …</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Link+Filter</source>
        <translation>Verkn.+Filter</translation>
    </message>
    <message>
        <source>Filtered</source>
        <translation>Gefiltert</translation>
    </message>
    <message>
        <source>This Database (%1) has either been modified, recalculated, resorted, or navigated.  Would you like to save these changes?</source>
        <translation>Diese Datenbank (%1) wurde geändert, neu berechnet, neu sortiert oder durchblättert.  Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Would you like to reassign the linked record to this record?</source>
        <translation>Soll der verknüpfte Datensatz diesem Datensatz neu zugeordnet werden?</translation>
    </message>
    <message>
        <source>Sorry, Image fields cannot currently be hidden from the list view.</source>
        <translation>Bildfelder können derzeit leider nicht in der Listenansicht ausgeblendet werden.</translation>
    </message>
    <message>
        <source>You must first define a database name for this database</source>
        <translation>Sie müssen zuerst einen Namen für diese Datenbank festlegen</translation>
    </message>
    <message>
        <source>Other Database</source>
        <translation>Andere Datenbank</translation>
    </message>
    <message>
        <source>You must first define a popup value</source>
        <translation>Sie müssen zuerst einen Listenwert festlegen</translation>
    </message>
    <message>
        <source>You have reached the maximum number of popups allowed!</source>
        <translation>Die Höchstzahl an Listenwerten ist erreicht!</translation>
    </message>
    <message>
        <source>The record shown here was deleted meanwhile, so your changes to it cannot be stored.</source>
        <translation>Der hier gezeigte Datensatz wurde inzwischen gelöscht; Ihre Änderungen daran können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>ERROR: Saving record!</source>
        <translation>FEHLER beim Speichern des Datensatzes!</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record?</source>
        <translation>Möchten Sie diesen Datensatz wirklich löschen?</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG Pictures (*.png)|*.png|Bitmap Pictures (*.bmp)|*.bmp</source>
        <translation>PNG-Bilder (*.png)|*.png|Bitmap-Bilder (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>ERROR: Could not save the picture!</source>
        <translation>FEHLER: Das Bild konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Load Picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Pictures (*.png;*.bmp;*.jpg;*.jpeg;*.gif)|*.png;*.bmp;*.jpg;*.jpeg;*.gif|All Files (*.*)|*.*</source>
        <translation>Bilder (*.png;*.bmp;*.jpg;*.jpeg;*.gif)|*.png;*.bmp;*.jpg;*.jpeg;*.gif|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>ERROR: Could not read the picture!</source>
        <translation>FEHLER: Das Bild konnte nicht gelesen werden!</translation>
    </message>
    <message>
        <source>Comma Separated Value (.CSV) File|*.csv|All Files (*.*)|*.*</source>
        <translation>CSV-Datei (durch Trennzeichen getrennte Werte)|*.csv|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Import File Information</source>
        <translation>Angaben zur Importdatei</translation>
    </message>
    <message>
        <source>You must select a valid CSV file name above!</source>
        <translation>Sie müssen oben einen gültigen CSV-Dateinamen wählen!</translation>
    </message>
    <message>
        <source>You must first enter a database name above!</source>
        <translation>Sie müssen oben zuerst einen Datenbanknamen eingeben!</translation>
    </message>
    <message>
        <source>You did not select any users to install this to.</source>
        <translation>Sie haben keinen Benutzer gewählt, für den installiert werden soll.</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>Bericht exportieren</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*</source>
        <translation>Textdateien (*.TXT)|*.TXT|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>No Value</source>
        <translation>Kein Wert</translation>
    </message>
    <message>
        <source>Edit Popup List</source>
        <translation>Liste bearbeiten</translation>
    </message>
    <message>
        <source>UTF-8 with BOM</source>
        <translation>UTF-8 mit BOM</translation>
    </message>
    <message>
        <source>This database is also shown in the window %1.  Close that window before saving the database under another name.</source>
        <translation>Diese Datenbank wird auch im Fenster %1 angezeigt.  Schließen Sie dieses Fenster, bevor Sie die Datenbank unter einem anderen Namen speichern.</translation>
    </message>
    <message>
        <source>Cannot save as %1: the window %2 shows that file.  Close that window first, or choose another name.</source>
        <translation>Speichern unter %1 nicht möglich: Das Fenster %2 zeigt diese Datei.  Schließen Sie zuerst dieses Fenster oder wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>ERROR: Saving Database!
%1: %2</source>
        <translation>FEHLER beim Speichern der Datenbank!
%1: %2</translation>
    </message>
    <message>
        <source>The help page could not be found.</source>
        <translation>Die Hilfeseite wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Database Properties</source>
        <translation>Datenbank-Eigenschaften</translation>
    </message>
    <message>
        <source>RECOVERY</source>
        <translation>WIEDERHERSTELLUNG</translation>
    </message>
    <message>
        <source>Recovered</source>
        <translation>Wiederhergestellt</translation>
    </message>
    <message>
        <source>Moved %1 record to %2</source>
        <translation>%1 Datensatz nach %2 verschoben</translation>
    </message>
    <message>
        <source>Moved %1 records to %2</source>
        <translation>%1 Datensätze nach %2 verschoben</translation>
    </message>
    <message>
        <source>Copied %1 record to %2</source>
        <translation>%1 Datensatz nach %2 kopiert</translation>
    </message>
    <message>
        <source>Copied %1 records to %2</source>
        <translation>%1 Datensätze nach %2 kopiert</translation>
    </message>
    <message>
        <source>Merged %1 record from %2</source>
        <translation>%1 Datensatz aus %2 zusammengeführt</translation>
    </message>
    <message>
        <source>Merged %1 records from %2</source>
        <translation>%1 Datensätze aus %2 zusammengeführt</translation>
    </message>
    <message>
        <source>Move Records</source>
        <translation>Datensätze verschieben</translation>
    </message>
    <message>
        <source>Copy Records</source>
        <translation>Datensätze kopieren</translation>
    </message>
    <message>
        <source>Merge Database</source>
        <translation>Datenbank zusammenführen</translation>
    </message>
    <message>
        <source>Delete Records</source>
        <translation>Datensätze löschen</translation>
    </message>
    <message>
        <source>New Record</source>
        <translation>Neuer Datensatz</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>To Top</source>
        <translation>An den Anfang</translation>
    </message>
    <message>
        <source>To Bottom</source>
        <translation>An das Ende</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Column Width</source>
        <translation>Spaltenbreite</translation>
    </message>
    <message>
        <source>Field Properties</source>
        <translation>Feldeigenschaften</translation>
    </message>
    <message>
        <source>Hide Field</source>
        <translation>Feld ausblenden</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Copy Record To New</source>
        <translation>Datensatz als neuen kopieren</translation>
    </message>
    <message>
        <source>Security Access</source>
        <translation>Zugriffsschutz</translation>
    </message>
    <message>
        <source>The two passwords differ. Type the new password in both boxes.</source>
        <translation>Die beiden Passwörter stimmen nicht überein. Geben Sie das neue Passwort in beide Felder ein.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Recalculate</source>
        <translation>Neu berechnen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>Unable to open or create the workbook %1.</source>
        <translation>Die Arbeitsmappe %1 kann nicht geöffnet oder angelegt werden.</translation>
    </message>
    <message>
        <source>The file %1 is not a workbook this program can update (an Excel 2007 or later .xlsx file).  It was left unchanged.</source>
        <translation>Die Datei %1 ist keine Arbeitsmappe, die dieses Programm ändern kann (eine .xlsx-Datei von Excel 2007 oder später).  Sie wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The sheet %1 of the workbook %2 cannot be replaced.  The workbook was left unchanged.</source>
        <translation>Das Tabellenblatt %1 der Arbeitsmappe %2 kann nicht ersetzt werden.  Die Arbeitsmappe wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Unable to write the workbook %1.</source>
        <translation>Die Arbeitsmappe %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>ERROR: Cannot Open File: %1 for reading
It is not a regular file (a pipe, a device or a socket).</source>
        <translation>FEHLER: Die Datei %1 kann nicht zum Lesen geöffnet werden
Sie ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein Socket).</translation>
    </message>
    <message>
        <source>ERROR: Cannot Open File: %1 for reading
Another program changed it while it was read; try again.</source>
        <translation>FEHLER: Die Datei %1 kann nicht zum Lesen geöffnet werden
Ein anderes Programm hat sie geändert, während sie gelesen wurde; bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>too many databases are open already</source>
        <translation>es sind schon zu viele Datenbanken geöffnet</translation>
    </message>
    <message>
        <source>only one file is imported at a time</source>
        <translation>es wird jeweils nur eine Datei importiert</translation>
    </message>
    <message>
        <source>not a local file</source>
        <translation>keine lokale Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>not a Corvella database</source>
        <translation>keine Corvella-Datenbank</translation>
    </message>
    <message>
        <source>%1 of the %2 files handed over could not be opened:</source>
        <translation>%1 der %2 übergebenen Dateien konnten nicht geöffnet werden:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>The working copy of %1 did not reach the disk whole (at least %2 records are damaged or missing).  What could be read opens as a new database: save it under a name of your choice, and check it before it replaces anything.</source>
        <translation>Die Arbeitskopie von %1 hat die Festplatte nicht vollständig erreicht (mindestens %2 Datensätze sind beschädigt oder fehlen).  Was gelesen werden konnte, wird als neue Datenbank geöffnet: Speichern Sie sie unter einem Namen Ihrer Wahl und prüfen Sie sie, bevor sie etwas ersetzt.</translation>
    </message>
    <message>
        <source>Corvella Desktop keeps no working copies of unsaved changes: the folder %1 cannot be used (%2).  Changes not yet saved are lost if the program ends unexpectedly.</source>
        <translation>Corvella Desktop legt keine Arbeitskopien ungespeicherter Änderungen an: Der Ordner %1 kann nicht verwendet werden (%2).  Noch nicht gespeicherte Änderungen gehen verloren, wenn das Programm unerwartet endet.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>er ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>er ist kein Ordner</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>no folder for it is known</source>
        <translation>kein Ordner dafür bekannt</translation>
    </message>
    <message>
        <source>Unable to print into the file %1.
%2</source>
        <translation>In die Datei %1 kann nicht gedruckt werden.
%2</translation>
    </message>
    <message>
        <source>Cannot read the password file %1.</source>
        <translation>Die Kennwortdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>PASSWORD:- was given, but the standard input holds no line.</source>
        <translation>PASSWORD:- wurde angegeben, aber die Standardeingabe enthält keine Zeile.</translation>
    </message>
    <message>
        <source>The database has no file name.</source>
        <translation>Die Datenbank hat keinen Dateinamen.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The keys could not be saved in %1.  They hold until the program ends.</source>
        <translation>Die Tastenkürzel konnten nicht in %1 gespeichert werden.  Sie gelten bis zum Ende des Programms.</translation>
    </message>
    <message>
        <source>The key %1 is already the key of &quot;%2&quot;.  Choose another key, or first give &quot;%2&quot; another one.</source>
        <translation>Die Taste %1 gehört bereits zu „%2“.  Wählen Sie eine andere Taste, oder geben Sie „%2“ zuerst eine andere.</translation>
    </message>
    <message>
        <source>The key %1 is needed by the windows themselves (to move, choose, confirm or cancel) and cannot be a command&apos;s key.</source>
        <translation>Die Taste %1 brauchen die Fenster selbst (zum Bewegen, Auswählen, Bestätigen oder Abbrechen); sie kann keinem Befehl gehören.</translation>
    </message>
    <message>
        <source>The key %1 types a character and cannot be a command&apos;s key.  Press it together with Ctrl or Alt.</source>
        <translation>Die Taste %1 tippt ein Zeichen und kann keinem Befehl gehören.  Drücken Sie sie zusammen mit Strg oder Alt.</translation>
    </message>
    <message>
        <source>The key %1 chooses a menu or a button by its underlined letter and cannot be a command&apos;s key.</source>
        <translation>Die Taste %1 wählt ein Menü oder eine Schaltfläche über den unterstrichenen Buchstaben und kann keinem Befehl gehören.</translation>
    </message>
    <message>
        <source>Configure Shortcuts</source>
        <translation>Tastenkürzel festlegen</translation>
    </message>
    <message>
        <source>Only the first 65,000 of the %1 records of %2 can be saved.  Save them as %3?</source>
        <translation>Nur die ersten 65.000 der %1 Datensätze von %2 können gespeichert werden.  Diese als %3 speichern?</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>The file %1 holds %2 records, more than the 65,000 this program keeps: it is not saved over, so that none of them is lost.</source>
        <translation>Die Datei %1 enthält %2 Datensätze, mehr als die 65.000, die dieses Programm behält: Sie wird nicht überschrieben, damit keiner davon verloren geht.</translation>
    </message>
    <message>
        <source>Undo %1 cannot take back what it changed in %2: the file has changed since, or a window shows it.  Undo it in this database alone?</source>
        <translation>„%1“ lässt sich in %2 nicht rückgängig machen: Die Datei wurde seitdem geändert, oder ein Fenster zeigt sie.  Nur in dieser Datenbank rückgängig machen?</translation>
    </message>
    <message>
        <source>Report for %1</source>
        <translation>Bericht für %1</translation>
    </message>
    <message>
        <source>Number of Entries:  %1</source>
        <translation>Anzahl der Einträge:     %1</translation>
    </message>
    <message>
        <source>Minimum Value:      %1</source>
        <translation>Kleinster Wert:          %1</translation>
    </message>
    <message>
        <source>Maximum Value:      %1</source>
        <translation>Größter Wert:            %1</translation>
    </message>
    <message>
        <source>Sum:                %1</source>
        <translation>Summe:                   %1</translation>
    </message>
    <message>
        <source>Minimum Total:      %1</source>
        <translation>Kleinste Zwischensumme:  %1</translation>
    </message>
    <message>
        <source>Maximum Total:      %1</source>
        <translation>Größte Zwischensumme:    %1</translation>
    </message>
    <message>
        <source>Average:            %1</source>
        <translation>Durchschnitt:            %1</translation>
    </message>
    <message>
        <source>Number of Entries:   %1</source>
        <translation>Anzahl der Einträge:     %1</translation>
    </message>
    <message>
        <source>Minimum Value:       %1</source>
        <translation>Kleinster Wert:          %1</translation>
    </message>
    <message>
        <source>Maximum Value:       %1</source>
        <translation>Größter Wert:            %1</translation>
    </message>
    <message>
        <source>Sum:                 %1</source>
        <translation>Summe:                   %1</translation>
    </message>
    <message>
        <source>Minimum Total:       %1</source>
        <translation>Kleinste Zwischensumme:  %1</translation>
    </message>
    <message>
        <source>Maximum Total:       %1</source>
        <translation>Größte Zwischensumme:    %1</translation>
    </message>
    <message>
        <source>Average:             %1</source>
        <translation>Durchschnitt:            %1</translation>
    </message>
    <message>
        <source>Number of Entries:      %1</source>
        <translation>Anzahl der Einträge:          %1</translation>
    </message>
    <message>
        <source>Items Checked:          %1</source>
        <translation>Angekreuzt:                   %1</translation>
    </message>
    <message>
        <source>Items Not-Checked:      %1</source>
        <translation>Nicht angekreuzt:             %1</translation>
    </message>
    <message>
        <source>Percentage Checked:     %1</source>
        <translation>Anteil angekreuzt (%):        %1</translation>
    </message>
    <message>
        <source>Percentage Not-Checked: %1</source>
        <translation>Anteil nicht angekreuzt (%):  %1</translation>
    </message>
    <message>
        <source>Without a Date:     %1</source>
        <translation>Ohne Datum:              %1</translation>
    </message>
    <message>
        <source>Days Spanned:       %1</source>
        <translation>Umfasste Tage:           %1</translation>
    </message>
    <message>
        <source>Total Time:         %1 Day(s), %2</source>
        <translation>Gesamtzeit:              %1 Tag(e), %2</translation>
    </message>
    <message>
        <source>Total Time:         %1</source>
        <translation>Gesamtzeit:              %1</translation>
    </message>
    <message>
        <source>Without a Time:     %1</source>
        <translation>Ohne Uhrzeit:            %1</translation>
    </message>
    <message>
        <source>Average Time:       %1</source>
        <translation>Durchschnittliche Zeit:  %1</translation>
    </message>
    <message>
        <source>Redo %1 cannot make its change in %2 again: the file has changed since, or a window shows it.  Redo it in this database alone?</source>
        <translation>„%1“ lässt sich in %2 nicht wiederherstellen: Die Datei wurde seitdem geändert, oder ein Fenster zeigt sie.  Nur in dieser Datenbank wiederherstellen?</translation>
    </message>
    <message>
        <source>The file %1 holds %2 records; the program keeps at most 65,000 and leaves out the last %3.  The file itself is never saved over, so that they are not lost.</source>
        <translation>Die Datei %1 enthält %2 Datensätze; das Programm behält höchstens 65.000 und lässt die letzten %3 weg.  Die Datei selbst wird nie überschrieben, damit sie nicht verloren gehen.</translation>
    </message>
    <message>
        <source>Delete the record shown?</source>
        <translation>Den angezeigten Datensatz löschen?</translation>
    </message>
    <message>
        <source>Delete the %1 records shown?</source>
        <translation>Die %1 angezeigten Datensätze löschen?</translation>
    </message>
    <message>
        <source>Move the record shown to %2?</source>
        <translation>Den angezeigten Datensatz nach %2 verschieben?</translation>
    </message>
    <message>
        <source>Move the %1 records shown to %2?</source>
        <translation>Die %1 angezeigten Datensätze nach %2 verschieben?</translation>
    </message>
    <message>
        <source>Copy the record shown to %2?</source>
        <translation>Den angezeigten Datensatz nach %2 kopieren?</translation>
    </message>
    <message>
        <source>Copy the %1 records shown to %2?</source>
        <translation>Die %1 angezeigten Datensätze nach %2 kopieren?</translation>
    </message>
    <message>
        <source>Export the record shown to a text file?</source>
        <translation>Den angezeigten Datensatz in eine Textdatei exportieren?</translation>
    </message>
    <message>
        <source>Export the %1 records shown to a text file?</source>
        <translation>Die %1 angezeigten Datensätze in eine Textdatei exportieren?</translation>
    </message>
    <message>
        <source>Export the record shown?</source>
        <translation>Den angezeigten Datensatz exportieren?</translation>
    </message>
    <message>
        <source>Export the %1 records shown?</source>
        <translation>Die %1 angezeigten Datensätze exportieren?</translation>
    </message>
    <message>
        <source>Print the record shown?</source>
        <translation>Den angezeigten Datensatz drucken?</translation>
    </message>
    <message>
        <source>Print the %1 records shown?</source>
        <translation>Die %1 angezeigten Datensätze drucken?</translation>
    </message>
    <message>
        <source>Replaced %1 value</source>
        <translation>%1 Wert ersetzt</translation>
    </message>
    <message>
        <source>Replaced %1 values</source>
        <translation>%1 Werte ersetzt</translation>
    </message>
    <message>
        <source>Found in record %1, field %2.</source>
        <translation>Gefunden in Datensatz %1, Feld %2.</translation>
    </message>
    <message>
        <source>Found in record %1, field %2, which the list does not show.</source>
        <translation>Gefunden in Datensatz %1, Feld %2, den die Liste nicht anzeigt.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>%1 value was not replaced, since its field cannot hold it:</source>
        <translation>%1 Wert wurde nicht ersetzt, da sein Feld ihn nicht aufnehmen kann:</translation>
    </message>
    <message>
        <source>%1 values were not replaced, since their fields cannot hold them:</source>
        <translation>%1 Werte wurden nicht ersetzt, da ihre Felder sie nicht aufnehmen können:</translation>
    </message>
    <message>
        <source>Record %1, %2: longer than the %3 characters the field holds</source>
        <translation>Datensatz %1, %2: länger als die %3 Zeichen, die das Feld aufnimmt</translation>
    </message>
    <message>
        <source>Record %1, %2: the Pop-Up has no item &quot;%3&quot;</source>
        <translation>Datensatz %1, %2: die Auswahlliste hat keinen Eintrag „%3“</translation>
    </message>
    <message>
        <source>Record %1, %2: the record would be too large</source>
        <translation>Datensatz %1, %2: der Datensatz würde zu groß</translation>
    </message>
    <message>
        <source>&amp;Numeric Value</source>
        <translation>&amp;Zahlenwert</translation>
    </message>
    <message>
        <source>Value from &apos;SHOW VALUE FROM&apos; of &amp;Link field</source>
        <translation>Wert aus „Wert anzeigen aus“ des &amp;Verknüpfungsfelds</translation>
    </message>
    <message>
        <source>, (&amp;Comma)</source>
        <translation>, (&amp;Komma)</translation>
    </message>
    <message>
        <source>; (S&amp;emiColon)</source>
        <translation>; (&amp;Semikolon)</translation>
    </message>
    <message>
        <source>| (&amp;Pipe Symbol)</source>
        <translation>| (senkre&amp;chter Strich)</translation>
    </message>
    <message>
        <source>&amp;Tab</source>
        <translation>&amp;Tabulator</translation>
    </message>
    <message>
        <source>Ot&amp;her</source>
        <translation>A&amp;nderes</translation>
    </message>
    <message>
        <source>Nothing to paste</source>
        <translation>Nichts zum Einfügen</translation>
    </message>
    <message>
        <source>The database is full: %1 of the %2 rows were added.</source>
        <translation>Die Datenbank ist voll: %1 der %2 Zeilen wurden hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 characters of the pasted rows have no place in the database&apos;s character set (Windows-1252) and were pasted as &quot;?&quot;.</source>
        <translation>%1 Zeichen der eingefügten Zeilen kommen im Zeichensatz der Datenbank (Windows-1252) nicht vor und wurden als „?“ eingefügt.</translation>
    </message>
    <message>
        <source>Records added: %1</source>
        <translation>Hinzugefügte Datensätze: %1</translation>
    </message>
    <message>
        <source>SQLite Databases (*.SQLITE;*.DB)|*.SQLITE;*.DB|All files (*.*)|*.*</source>
        <translation>SQLite-Datenbanken (*.SQLITE;*.DB)|*.SQLITE;*.DB|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>SQLite Database Created.</source>
        <translation>SQLite-Datenbank erstellt.</translation>
    </message>
    <message>
        <source>Error Creating SQLite Database!</source>
        <translation>Fehler beim Erstellen der SQLite-Datenbank!</translation>
    </message>
    <message>
        <source>JSON files (*.JSON)|*.JSON|All files (*.*)|*.*</source>
        <translation>JSON-Dateien (*.JSON)|*.JSON|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Write the pictures into the JSON file, as Base64 PNG texts?</source>
        <translation>Die Bilder als Base64-PNG-Texte in die JSON-Datei schreiben?</translation>
    </message>
    <message>
        <source>JSON File Created.</source>
        <translation>JSON-Datei erstellt.</translation>
    </message>
    <message>
        <source>Error Creating JSON File!</source>
        <translation>Fehler beim Erstellen der JSON-Datei!</translation>
    </message>
    <message>
        <source>The SQLite database %1 has no table to import.</source>
        <translation>Die SQLite-Datenbank %1 hat keine Tabelle zum Importieren.</translation>
    </message>
    <message>
        <source>Comma Separated Value (CSV) Files (*.CSV)|*.CSV|SQLite Databases (*.SQLITE;*.DB)|*.SQLITE;*.DB|All Files (*.*)|*.*</source>
        <translation>CSV-Dateien (*.CSV)|*.CSV|SQLite-Datenbanken (*.SQLITE;*.DB)|*.SQLITE;*.DB|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>The SQLite database %1 holds several tables; name the one to import with TABLE:{name}: %2</source>
        <translation>Die SQLite-Datenbank %1 enthält mehrere Tabellen; nennen Sie die zu importierende mit TABLE:{Name}: %2</translation>
    </message>
    <message>
        <source>Exporting to JSON File...</source>
        <translation>Export in JSON-Datei …</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genug Speicher.</translation>
    </message>
    <message>
        <source>Exporting to SQLite Database...</source>
        <translation>Export in SQLite-Datenbank …</translation>
    </message>
    <message>
        <source>longer than the field holds, cut</source>
        <translation>länger, als das Feld fasst, abgeschnitten</translation>
    </message>
    <message>
        <source>characters outside Windows-1252 stored as &quot;?&quot;</source>
        <translation>Zeichen außerhalb von Windows-1252 als „?“ gespeichert</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>a number the field cannot hold, kept to the nearest it can</source>
        <translation>eine Zahl, die das Feld nicht fassen kann, auf die nächste mögliche gesetzt</translation>
    </message>
    <message>
        <source>a number with decimals, rounded to a whole number</source>
        <translation>eine Zahl mit Nachkommastellen, auf eine ganze Zahl gerundet</translation>
    </message>
    <message>
        <source>not a date (YYYY-MM-DD), stored as no date</source>
        <translation>kein Datum (JJJJ-MM-TT), als kein Datum gespeichert</translation>
    </message>
    <message>
        <source>not a time (HH:MM:SS), stored as no time</source>
        <translation>keine Uhrzeit (HH:MM:SS), als keine Uhrzeit gespeichert</translation>
    </message>
    <message>
        <source>not a picture (PNG or BMP)</source>
        <translation>kein Bild (PNG oder BMP)</translation>
    </message>
    <message>
        <source>the pop-up list is full (60 items), stored as No Value</source>
        <translation>die Auswahlliste ist voll (60 Einträge), als „Kein Wert“ gespeichert</translation>
    </message>
    <message>
        <source>Row %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>%1 values of the table did not fit their fields as they were and were changed on the way in:</source>
        <translation>%1 Werte der Tabelle passten nicht, wie sie waren, in ihre Felder und wurden beim Import geändert:</translation>
    </message>
    <message>
        <source>Field names longer than %1 characters were cut: %2</source>
        <translation>Feldnamen mit mehr als %1 Zeichen wurden abgeschnitten: %2</translation>
    </message>
    <message>
        <source>These columns of the table name no field of the database and were left out: %1</source>
        <translation>Diese Spalten der Tabelle nennen kein Feld der Datenbank und wurden ausgelassen: %1</translation>
    </message>
    <message>
        <source>The SQLite database %1 has no table named %2.</source>
        <translation>Die SQLite-Datenbank %1 hat keine Tabelle namens %2.</translation>
    </message>
    <message>
        <source>Importing from SQLite Database...</source>
        <translation>Import aus SQLite-Datenbank …</translation>
    </message>
    <message>
        <source>The table holds %1 rows; a database holds %2 records. The rows after the first %3 were left out.</source>
        <translation>Die Tabelle enthält %1 Zeilen; eine Datenbank fasst %2 Datensätze. Die Zeilen nach den ersten %3 wurden ausgelassen.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The SQLite database %1 keeps changes in its write-ahead log %2 that are not yet in the file itself. Open it once with the sqlite3 program to write them in, then import it again.</source>
        <translation>Die SQLite-Datenbank %1 hat in ihrem Write-Ahead-Log %2 Änderungen, die noch nicht in der Datei selbst stehen. Öffnen Sie sie einmal mit dem Programm sqlite3, damit sie hineingeschrieben werden, und importieren Sie sie dann erneut.</translation>
    </message>
    <message>
        <source>%1 is not an SQLite database.</source>
        <translation>%1 ist keine SQLite-Datenbank.</translation>
    </message>
    <message>
        <source>The SQLite database %1 is damaged: %2</source>
        <translation>Die SQLite-Datenbank %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The linked records in %1 were not deleted for 1 more record either.</source>
        <translation>Die verknüpften Datensätze in %1 wurden auch für 1 weiteren Datensatz nicht gelöscht.</translation>
    </message>
    <message>
        <source>The linked records in %1 were not deleted for %2 more records either.</source>
        <translation>Die verknüpften Datensätze in %1 wurden auch für %2 weitere Datensätze nicht gelöscht.</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>PNG Pictures (*.png)|*.png|SVG Pictures (*.svg)|*.svg</source>
        <translation>PNG-Bilder (*.png)|*.png|SVG-Bilder (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>Unable to save the picture %1.
%2</source>
        <translation>Das Bild %1 konnte nicht gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>Without a Value:    %1</source>
        <translation>Ohne Wert:               %1</translation>
    </message>
    <message>
        <source>Different Values:   %1</source>
        <translation>Verschiedene Werte:      %1</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>%1  Other values (%2)</source>
        <translation>%1  Andere Werte (%2)</translation>
    </message>
    <message>
        <source>Can only run reports on the following field types:
Integer, Float, Checkbox, Time, Date, Calculated, Pop-Up and Text.</source>
        <translation>Berichte sind nur für folgende Feldarten möglich:
Ganzzahl, Kommazahl, Ankreuzfeld, Uhrzeit, Datum, Berechnet, Auswahlliste und Text.</translation>
    </message>
    <message>
        <source>Chart of %1: %2</source>
        <translation>Diagramm von %1: %2</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>Average: %1</source>
        <translation>Durchschnitt: %1</translation>
    </message>
    <message>
        <source>Records per range of values</source>
        <translation>Datensätze je Wertebereich</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1 to under %2</source>
        <translation>%1 bis unter %2</translation>
    </message>
    <message>
        <source>Records checked and not checked</source>
        <translation>Datensätze angekreuzt und nicht angekreuzt</translation>
    </message>
    <message>
        <source>Checked (%1%)</source>
        <translation>Angekreuzt (%1 %)</translation>
    </message>
    <message>
        <source>Not checked (%1%)</source>
        <translation>Nicht angekreuzt (%1 %)</translation>
    </message>
    <message>
        <source>Records per day</source>
        <translation>Datensätze je Tag</translation>
    </message>
    <message>
        <source>Records per month</source>
        <translation>Datensätze je Monat</translation>
    </message>
    <message>
        <source>Records per year</source>
        <translation>Datensätze je Jahr</translation>
    </message>
    <message>
        <source>Records per %1 years</source>
        <translation>Datensätze je %1 Jahre</translation>
    </message>
    <message>
        <source>Records per hour of the day</source>
        <translation>Datensätze je Stunde des Tages</translation>
    </message>
    <message>
        <source>Records per value, most frequent first</source>
        <translation>Datensätze je Wert, die häufigsten zuerst</translation>
    </message>
    <message>
        <source>Other values (%1)</source>
        <translation>Andere Werte (%1)</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation>Öffnet die Auswahlliste des Kombinationsfelds</translation>
    </message>
</context>
<context>
    <name>corvella::ChoiceDialog</name>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::FieldOrderChoice</name>
    <message>
        <source>&amp;Field Order of fields</source>
        <translation>&amp;Felder in Feldreihenfolge</translation>
    </message>
    <message>
        <source>&amp;Physical Order of fields</source>
        <translation>Felder in &amp;gespeicherter Reihenfolge</translation>
    </message>
</context>
<context>
    <name>corvella::FilterBar</name>
    <message>
        <source>Filter &amp;bar:</source>
        <translation>Fil&amp;terleiste:</translation>
    </message>
    <message>
        <source>Words the records shown must hold</source>
        <translation>Wörter, die die angezeigten Datensätze enthalten müssen</translation>
    </message>
    <message>
        <source>Shows only the records whose fields in the list hold every word typed, letter case and accents ignored. Escape clears it, Enter goes to the first record.</source>
        <translation>Zeigt nur die Datensätze, deren Felder in der Liste jedes eingegebene Wort enthalten, ohne Rücksicht auf Groß- und Kleinschreibung und Akzente. Escape leert sie, Eingabe geht zum ersten Datensatz.</translation>
    </message>
    <message>
        <source>Clear the filter bar and close it (Escape)</source>
        <translation>Filterleiste leeren und schließen (Escape)</translation>
    </message>
    <message>
        <source>Close the filter bar</source>
        <translation>Filterleiste schließen</translation>
    </message>
</context>
<context>
    <name>corvella::FrameActions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu …</translation>
    </message>
    <message>
        <source>Create New Database</source>
        <translation>Neue Datenbank anlegen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Open Existing Corvella Database</source>
        <translation>Vorhandene Corvella-Datenbank öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save Database</source>
        <translation>Datenbank speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>Save Database under a different name</source>
        <translation>Datenbank unter anderem Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close Database file</source>
        <translation>Datenbankdatei schließen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren …</translation>
    </message>
    <message>
        <source>Import from a different file format</source>
        <translation>Aus einem anderen Dateiformat importieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>E&amp;xportieren …</translation>
    </message>
    <message>
        <source>Export Database to a different file format</source>
        <translation>Datenbank in ein anderes Dateiformat exportieren</translation>
    </message>
    <message>
        <source>&amp;Merge Database...</source>
        <translation>Datenbank zusa&amp;mmenführen …</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Print Records</source>
        <translation>Datensätze drucken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau …</translation>
    </message>
    <message>
        <source>Show the printed pages before printing</source>
        <translation>Die Seiten vor dem Drucken anzeigen</translation>
    </message>
    <message>
        <source>Pre&amp;ferences</source>
        <translation>Einste&amp;llungen</translation>
    </message>
    <message>
        <source>Pre&amp;ferences...</source>
        <translation>Einste&amp;llungen …</translation>
    </message>
    <message>
        <source>Edit the preferences for this program</source>
        <translation>Die Einstellungen dieses Programms bearbeiten</translation>
    </message>
    <message>
        <source>DB P&amp;roperties</source>
        <translation>Datenbank-&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>DB P&amp;roperties...</source>
        <translation>Datenbank-&amp;Eigenschaften …</translation>
    </message>
    <message>
        <source>Edit the properties of this database</source>
        <translation>Die Eigenschaften dieser Datenbank bearbeiten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Move Records To..</source>
        <translation>Datensätze &amp;verschieben nach …</translation>
    </message>
    <message>
        <source>&amp;Move Records To...</source>
        <translation>Datensätze &amp;verschieben nach …</translation>
    </message>
    <message>
        <source>Move all records in filter range to another database</source>
        <translation>Alle Datensätze im Filterbereich in eine andere Datenbank verschieben</translation>
    </message>
    <message>
        <source>&amp;Copy Records To</source>
        <translation>Datensätze &amp;kopieren nach</translation>
    </message>
    <message>
        <source>&amp;Copy Records To...</source>
        <translation>Datensätze &amp;kopieren nach …</translation>
    </message>
    <message>
        <source>Copy all records in filter range to another database</source>
        <translation>Alle Datensätze im Filterbereich in eine andere Datenbank kopieren</translation>
    </message>
    <message>
        <source>Copy Record To &amp;New</source>
        <translation>Datensatz als &amp;neuen kopieren</translation>
    </message>
    <message>
        <source>E&amp;xport Records</source>
        <translation>Datensätze e&amp;xportieren</translation>
    </message>
    <message>
        <source>E&amp;xport Records to Text...</source>
        <translation>Datensätze als Te&amp;xt exportieren …</translation>
    </message>
    <message>
        <source>Export Records to a text file</source>
        <translation>Datensätze in eine Textdatei exportieren</translation>
    </message>
    <message>
        <source>&amp;Delete Records</source>
        <translation>Datensätze &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Records...</source>
        <translation>Datensätze &amp;löschen …</translation>
    </message>
    <message>
        <source>Delete Record(s)</source>
        <translation>Datensatz/Datensätze löschen</translation>
    </message>
    <message>
        <source>&amp;Run Report</source>
        <translation>&amp;Bericht erstellen</translation>
    </message>
    <message>
        <source>&amp;Run Report...</source>
        <translation>&amp;Bericht erstellen …</translation>
    </message>
    <message>
        <source>Run Report on a field</source>
        <translation>Bericht über ein Feld erstellen</translation>
    </message>
    <message>
        <source>To &amp;Top</source>
        <translation>An den &amp;Anfang</translation>
    </message>
    <message>
        <source>Move to Top of Grid</source>
        <translation>An den Anfang der Tabelle</translation>
    </message>
    <message>
        <source>To &amp;Bottom</source>
        <translation>An das &amp;Ende</translation>
    </message>
    <message>
        <source>Move to bottom of grid</source>
        <translation>An das Ende der Tabelle</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>&amp;Vertikal anordnen</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Horizontal anordnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Neu l&amp;aden</translation>
    </message>
    <message>
        <source>Close the database and read it again from its file</source>
        <translation>Die Datenbank schließen und erneut aus ihrer Datei lesen</translation>
    </message>
    <message>
        <source>Configure S&amp;hortcuts</source>
        <translation>&amp;Tastenkürzel festlegen</translation>
    </message>
    <message>
        <source>Configure S&amp;hortcuts...</source>
        <translation>&amp;Tastenkürzel festlegen …</translation>
    </message>
    <message>
        <source>Choose the keys of the commands</source>
        <translation>Die Tasten der Befehle festlegen</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>Such&amp;en</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>Such&amp;en …</translation>
    </message>
    <message>
        <source>Search for a record in this database.</source>
        <translation>Einen Datensatz in dieser Datenbank suchen.</translation>
    </message>
    <message>
        <source>Find A&amp;gain</source>
        <translation>Wei&amp;tersuchen</translation>
    </message>
    <message>
        <source>Search again for another match.</source>
        <translation>Nach dem nächsten Treffer suchen.</translation>
    </message>
    <message>
        <source>&amp;Edit Record</source>
        <translation>Datensatz &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Open the record editor on the selected record</source>
        <translation>Den gewählten Datensatz im Datensatz-Editor öffnen</translation>
    </message>
    <message>
        <source>&amp;Delete Record</source>
        <translation>Datensatz &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Record...</source>
        <translation>Datensatz &amp;löschen …</translation>
    </message>
    <message>
        <source>Delete the selected record</source>
        <translation>Den gewählten Datensatz löschen</translation>
    </message>
    <message>
        <source>Find and Rep&amp;lace</source>
        <translation>Suchen und Erset&amp;zen</translation>
    </message>
    <message>
        <source>Find and Rep&amp;lace...</source>
        <translation>Suchen und Erset&amp;zen …</translation>
    </message>
    <message>
        <source>Find a text in the records and replace it with another</source>
        <translation>Einen Text in den Datensätzen suchen und durch einen anderen ersetzen</translation>
    </message>
    <message>
        <source>&amp;Filter Bar</source>
        <translation>&amp;Filterleiste</translation>
    </message>
    <message>
        <source>Show only the records that hold the words typed into the filter bar</source>
        <translation>Nur die Datensätze zeigen, die die in die Filterleiste eingegebenen Wörter enthalten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Ans&amp;icht</translation>
    </message>
</context>
<context>
    <name>corvella::FrameTitle</name>
    <message>
        <source>Corvella Desktop</source>
        <translation>Corvella Desktop</translation>
    </message>
    <message>
        <source>%1[*] — Corvella Desktop</source>
        <translation>%1[*] — Corvella Desktop</translation>
    </message>
</context>
<context>
    <name>corvella::OkCancelRow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::PrintCommands</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
</context>
<context>
    <name>corvella::QtPrompts</name>
    <message>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::RecordTableModel</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>corvella::ReportChartView</name>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>No entries</source>
        <translation>Keine Einträge</translation>
    </message>
    <message>
        <source>Average: %1</source>
        <translation>Durchschnitt: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
</context>
<context>
    <name>corvella::ShortcutCommands</name>
    <message>
        <source>Reopen File %1</source>
        <translation>Zuletzt geöffnete Datei %1</translation>
    </message>
    <message>
        <source>Plug-In %1</source>
        <translation>Plug-in %1</translation>
    </message>
    <message>
        <source>Plug-In %1: %2</source>
        <translation>Plug-in %1: %2</translation>
    </message>
</context>
<context>
    <name>corvella::TAboutBox</name>
    <message>
        <source>About Corvella Desktop</source>
        <translation>Über Corvella Desktop</translation>
    </message>
    <message>
        <source>Corvella Desktop</source>
        <translation>Corvella Desktop</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Corvella Desktop icon</source>
        <translation>Symbol von Corvella Desktop</translation>
    </message>
    <message>
        <source>Copyright © 2026 Corvella</source>
        <translation>Copyright © 2026 Corvella</translation>
    </message>
    <message>
        <source>Proprietary licence: all rights reserved.</source>
        <translation>Proprietäre Lizenz: alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation>Erstellt mit Qt %1, läuft mit Qt %2</translation>
    </message>
</context>
<context>
    <name>corvella::TAuthorForm</name>
    <message>
        <source>Database Author and Comments</source>
        <translation>Autor und Kommentare der Datenbank</translation>
    </message>
    <message>
        <source>Enter your name in this box</source>
        <translation>Geben Sie hier Ihren Namen ein</translation>
    </message>
    <message>
        <source>Enter any comments you may have about the database.</source>
        <translation>Geben Sie hier Ihre Kommentare zur Datenbank ein.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Press OK to save your changes.</source>
        <translation>Mit OK speichern Sie Ihre Änderungen.</translation>
    </message>
    <message>
        <source>&amp;Author</source>
        <translation>&amp;Autor</translation>
    </message>
    <message>
        <source>&amp;Comments</source>
        <translation>&amp;Kommentare</translation>
    </message>
</context>
<context>
    <name>corvella::TConfigureShortcuts</name>
    <message>
        <source>Configure Shortcuts</source>
        <translation>Tastenkürzel festlegen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Voreinstellung</translation>
    </message>
    <message>
        <source>Desktop standard</source>
        <translation>Desktop-Standard</translation>
    </message>
    <message>
        <source>Sc&amp;heme:</source>
        <translation>Sc&amp;hema:</translation>
    </message>
    <message>
        <source>&amp;Reset to Defaults</source>
        <translation>Auf Vorgaben &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>Give every command the key of the scheme chosen</source>
        <translation>Jedem Befehl die Taste des gewählten Schemas geben</translation>
    </message>
    <message>
        <source>A command or a key</source>
        <translation>Ein Befehl oder eine Taste</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Alternate key</source>
        <translation>Weitere Taste</translation>
    </message>
    <message>
        <source>Co&amp;mmands:</source>
        <translation>&amp;Befehle:</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Taste:</translation>
    </message>
    <message>
        <source>Alternate ke&amp;y:</source>
        <translation>&amp;Weitere Taste:</translation>
    </message>
    <message>
        <source>Press the new key in a box; Backspace there removes the key, Tab moves on.</source>
        <translation>Drücken Sie die neue Taste in einem Feld; die Rücktaste entfernt dort die Taste, Tab geht weiter.</translation>
    </message>
</context>
<context>
    <name>corvella::TDBListView</name>
    <message>
        <source>&amp;Done</source>
        <translation>F&amp;ertig</translation>
    </message>
    <message>
        <source>Press here if you&apos;d like to close this database.</source>
        <translation>Hier klicken, um diese Datenbank zu schließen.</translation>
    </message>
    <message>
        <source>&amp;New Record</source>
        <translation>&amp;Neuer Datensatz</translation>
    </message>
    <message>
        <source>Press here to add a new record.</source>
        <translation>Hier klicken, um einen neuen Datensatz anzulegen.</translation>
    </message>
    <message>
        <source>Fi&amp;lters</source>
        <translation>Fi&amp;lter</translation>
    </message>
    <message>
        <source>Define settings to limit this view to those that match your criteria.</source>
        <translation>Legen Sie fest, welche Datensätze diese Ansicht zeigt.</translation>
    </message>
    <message>
        <source>&amp;Sorting</source>
        <translation>&amp;Sortierung</translation>
    </message>
    <message>
        <source>Select the order records are sorted.</source>
        <translation>Wählen Sie die Reihenfolge der Datensätze.</translation>
    </message>
    <message>
        <source>F&amp;ind</source>
        <translation>Su&amp;chen</translation>
    </message>
    <message>
        <source>Search for a record in this database.</source>
        <translation>Einen Datensatz in dieser Datenbank suchen.</translation>
    </message>
    <message>
        <source>Find A&amp;gain</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Search again for another match.</source>
        <translation>Nach dem nächsten Treffer suchen.</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Sort &amp;Forward</source>
        <translation>&amp;Aufsteigend sortieren</translation>
    </message>
    <message>
        <source>Sort &amp;Reverse</source>
        <translation>Ab&amp;steigend sortieren</translation>
    </message>
    <message>
        <source>Field &amp;Properties</source>
        <translation>Feld&amp;eigenschaften</translation>
    </message>
    <message>
        <source>R&amp;un Report</source>
        <translation>&amp;Bericht erstellen</translation>
    </message>
    <message>
        <source>&amp;Hide Field</source>
        <translation>Feld &amp;verbergen</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
</context>
<context>
    <name>corvella::TDBProperties</name>
    <message>
        <source>Edit Database Properties</source>
        <translation>Datenbankeigenschaften bearbeiten</translation>
    </message>
    <message>
        <source>Select the name for your database.</source>
        <translation>Wählen Sie den Namen Ihrer Datenbank.</translation>
    </message>
    <message>
        <source>These settings apply only to databases residing on a Palm organizer</source>
        <translation>Diese Einstellungen gelten nur für Datenbanken auf einem Palm-Organizer</translation>
    </message>
    <message>
        <source>Allow &amp;Global Find on Database</source>
        <translation>&amp;Globale Suche in der Datenbank erlauben</translation>
    </message>
    <message>
        <source>If checked, this database will be search during a global find on the Palm organizer</source>
        <translation>Wenn angekreuzt, wird diese Datenbank bei einer globalen Suche auf dem Palm-Organizer durchsucht</translation>
    </message>
    <message>
        <source>&amp;Backup Database each Hotsync</source>
        <translation>Datenbank bei jedem HotSync &amp;sichern</translation>
    </message>
    <message>
        <source>Select whether this database is backed up each time this user Hotsyncs.</source>
        <translation>Legt fest, ob diese Datenbank bei jedem HotSync dieses Benutzers gesichert wird.</translation>
    </message>
    <message>
        <source>&amp;Security Settings</source>
        <translation>Sicherhei&amp;tseinstellungen</translation>
    </message>
    <message>
        <source>Press here to adjust the security settings on this database.</source>
        <translation>Hier klicken, um die Sicherheitseinstellungen dieser Datenbank anzupassen.</translation>
    </message>
    <message>
        <source>Author and &amp;Comments</source>
        <translation>Autor und &amp;Kommentare</translation>
    </message>
    <message>
        <source>Press here to set the author&apos;s name and description for this database.</source>
        <translation>Hier klicken, um den Namen des Autors und eine Beschreibung der Datenbank festzulegen.</translation>
    </message>
    <message>
        <source>Select a field to edit.</source>
        <translation>Wählen Sie ein Feld zum Bearbeiten.</translation>
    </message>
    <message>
        <source>&amp;Edit Field Order</source>
        <translation>Feld&amp;reihenfolge bearbeiten</translation>
    </message>
    <message>
        <source>Edit the order fields are shown and calculated by.</source>
        <translation>Die Reihenfolge bearbeiten, in der Felder gezeigt und berechnet werden.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press OK to save your changes.</source>
        <translation>Mit OK speichern Sie Ihre Änderungen.</translation>
    </message>
    <message>
        <source>Cancel the changes you&apos;ve made here.</source>
        <translation>Die hier vorgenommenen Änderungen verwerfen.</translation>
    </message>
    <message>
        <source>Database &amp;Name:</source>
        <translation>Datenbank&amp;name:</translation>
    </message>
    <message>
        <source>Edit &amp;Fields:</source>
        <translation>&amp;Felder bearbeiten:</translation>
    </message>
    <message>
        <source>Field %1, no name, %2</source>
        <translation>Feld %1, ohne Namen, %2</translation>
    </message>
</context>
<context>
    <name>corvella::TDatabaseListView</name>
    <message>
        <source>&amp;Move Records To..</source>
        <translation>Datensätze &amp;verschieben nach …</translation>
    </message>
    <message>
        <source>Move all records in filter range to another database</source>
        <translation>Alle Datensätze im Filterbereich in eine andere Datenbank verschieben</translation>
    </message>
    <message>
        <source>&amp;Move Record To..</source>
        <translation>Datensatz &amp;verschieben nach …</translation>
    </message>
    <message>
        <source>Move this record to another database</source>
        <translation>Diesen Datensatz in eine andere Datenbank verschieben</translation>
    </message>
    <message>
        <source>&amp;Copy Records To..</source>
        <translation>Datensätze &amp;kopieren nach …</translation>
    </message>
    <message>
        <source>Copy all records in filter range to another database</source>
        <translation>Alle Datensätze im Filterbereich in eine andere Datenbank kopieren</translation>
    </message>
    <message>
        <source>&amp;Copy Record To..</source>
        <translation>Datensatz &amp;kopieren nach …</translation>
    </message>
    <message>
        <source>Copy this record to another database</source>
        <translation>Diesen Datensatz in eine andere Datenbank kopieren</translation>
    </message>
    <message>
        <source>E&amp;xport Records to Text</source>
        <translation>Datensätze als Te&amp;xt exportieren</translation>
    </message>
    <message>
        <source>Export all records in filter range to a text file</source>
        <translation>Alle Datensätze im Filterbereich in eine Textdatei exportieren</translation>
    </message>
    <message>
        <source>E&amp;xport Record to Text</source>
        <translation>Datensatz als Te&amp;xt exportieren</translation>
    </message>
    <message>
        <source>Export Record to a text file</source>
        <translation>Datensatz in eine Textdatei exportieren</translation>
    </message>
    <message>
        <source>&amp;Delete Records</source>
        <translation>Datensätze &amp;löschen</translation>
    </message>
    <message>
        <source>Prompt to delete either all records in filter range, or all outside filter range</source>
        <translation>Fragt, ob alle Datensätze im Filterbereich oder alle außerhalb gelöscht werden sollen</translation>
    </message>
    <message>
        <source>&amp;Delete Record</source>
        <translation>Datensatz &amp;löschen</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Datensatz löschen</translation>
    </message>
</context>
<context>
    <name>corvella::TDeleteRecords</name>
    <message>
        <source>Delete Records</source>
        <translation>Datensätze löschen</translation>
    </message>
    <message>
        <source>Delete Which Records?</source>
        <translation>Welche Datensätze löschen?</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Only those Records _&amp;Within_ the current Filter Range</source>
        <translation>Nur die Datensätze _&amp;innerhalb_ des aktuellen Filterbereichs</translation>
    </message>
    <message>
        <source>Only those Records _O&amp;utside_ of the current Filter Range</source>
        <translation>Nur die Datensätze _a&amp;ußerhalb_ des aktuellen Filterbereichs</translation>
    </message>
    <message>
        <source>&amp;All Records</source>
        <translation>Alle &amp;Datensätze</translation>
    </message>
</context>
<context>
    <name>corvella::TEditFieldForm</name>
    <message>
        <source>No Field</source>
        <translation>Kein Feld</translation>
    </message>
    <message>
        <source>No Value</source>
        <translation>Kein Wert</translation>
    </message>
    <message>
        <source>Edit Field</source>
        <translation>Feld bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Visible in Edit Record Screen</source>
        <translation>Im Datensatzfenster an&amp;zeigen</translation>
    </message>
    <message>
        <source>E&amp;xport Field to Text/Print Field</source>
        <translation>Feld in Text/Druck e&amp;xportieren</translation>
    </message>
    <message>
        <source>Ask User for Date</source>
        <translation>Benutzer nach Datum fragen</translation>
    </message>
    <message>
        <source>Date Record Added</source>
        <translation>Datum der Anlage</translation>
    </message>
    <message>
        <source>Date Record Modified</source>
        <translation>Datum der letzten Änderung</translation>
    </message>
    <message>
        <source>Current Date</source>
        <translation>Aktuelles Datum</translation>
    </message>
    <message>
        <source>Ask User for Time</source>
        <translation>Benutzer nach Uhrzeit fragen</translation>
    </message>
    <message>
        <source>Time Record Added</source>
        <translation>Uhrzeit der Anlage</translation>
    </message>
    <message>
        <source>Time Record Modified</source>
        <translation>Uhrzeit der letzten Änderung</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>Dur&amp;chsuchen …</translation>
    </message>
    <message>
        <source>Pop&amp;ups Append</source>
        <translation>&amp;Listenwerte anhängen</translation>
    </message>
    <message>
        <source>&amp;Edit Popups</source>
        <translation>Liste &amp;bearbeiten</translation>
    </message>
    <message>
        <source>Prev&amp;ious Record</source>
        <translation>Vorher&amp;iger Datensatz</translation>
    </message>
    <message>
        <source>Previo&amp;us Record</source>
        <translation>Vorheri&amp;ger Datensatz</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Field &amp;Name:</source>
        <translation>Feld&amp;name:</translation>
    </message>
    <message>
        <source>Field T&amp;ype:</source>
        <translation>Feldt&amp;yp:</translation>
    </message>
    <message>
        <source>&amp;Pixels Shown in List View</source>
        <translation>&amp;Pixelbreite in der Listenansicht</translation>
    </message>
    <message>
        <source>&amp;Max Characters</source>
        <translation>&amp;Maximale Zeichenzahl</translation>
    </message>
    <message>
        <source>Places after &amp;Decimal</source>
        <translation>&amp;Dezimalstellen</translation>
    </message>
    <message>
        <source>De&amp;fault Value</source>
        <translation>&amp;Vorgabewert</translation>
    </message>
    <message>
        <source>Be&amp;havior</source>
        <translation>Ver&amp;halten</translation>
    </message>
    <message>
        <source>Other Da&amp;tabase Name</source>
        <translation>Name der anderen Da&amp;tenbank</translation>
    </message>
    <message>
        <source>Other F&amp;ield Number</source>
        <translation>Nummer des anderen &amp;Felds</translation>
    </message>
    <message>
        <source>&amp;Show Value From</source>
        <translation>Wert anzeigen au&amp;s</translation>
    </message>
    <message>
        <source>&amp;Group (Value of 0 = None)</source>
        <translation>&amp;Gruppe (0 = keine)</translation>
    </message>
    <message>
        <source>Value &amp;1</source>
        <translation>Wert &amp;1</translation>
    </message>
    <message>
        <source>&amp;Constant Value</source>
        <translation>&amp;Konstanter Wert</translation>
    </message>
    <message>
        <source>Opera&amp;tion</source>
        <translation>Rechenar&amp;t</translation>
    </message>
    <message>
        <source>Value &amp;2</source>
        <translation>Wert &amp;2</translation>
    </message>
    <message>
        <source>Constant Va&amp;lue</source>
        <translation>Konstante&amp;r Wert</translation>
    </message>
    <message>
        <source>&amp;Result Format</source>
        <translation>&amp;Ergebnisformat</translation>
    </message>
    <message>
        <source>Edit Field %1</source>
        <translation>Feld %1 bearbeiten</translation>
    </message>
</context>
<context>
    <name>corvella::TEditFieldOrderForm</name>
    <message>
        <source>Edit Field Order</source>
        <translation>Feldreihenfolge bearbeiten</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::TEditPopupItem</name>
    <message>
        <source>Edit Popup</source>
        <translation>Listenwert bearbeiten</translation>
    </message>
    <message>
        <source>Enter the popup value you desire.</source>
        <translation>Geben Sie den gewünschten Listenwert ein.</translation>
    </message>
    <message>
        <source>&amp;Enter New Popup Value</source>
        <translation>&amp;Neuen Listenwert eingeben</translation>
    </message>
</context>
<context>
    <name>corvella::TEditPopupList</name>
    <message>
        <source>Select the item you wish to edit or delete.</source>
        <translation>Wählen Sie den Eintrag, den Sie bearbeiten oder löschen möchten.</translation>
    </message>
    <message>
        <source>If Checked, the popup list will be sorted alphabetically, if a text field, or numerically, if a numeric field type.</source>
        <translation>Wenn angekreuzt, wird die Liste sortiert: alphabetisch bei Textfeldern, numerisch bei Zahlenfeldern.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Press OK to save your changes and return.</source>
        <translation>Mit OK speichern Sie Ihre Änderungen und kehren zurück.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Press New to add a new Popup Value to the list.</source>
        <translation>Mit Neu fügen Sie der Liste einen neuen Wert hinzu.</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Press Rename to rename the currently selected field.</source>
        <translation>Mit Umbenennen ändern Sie den gewählten Eintrag.</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Press Delete to delete the currently selected popup value.</source>
        <translation>Mit Löschen entfernen Sie den gewählten Listenwert.</translation>
    </message>
    <message>
        <source>&amp;Sort Popups</source>
        <translation>Liste &amp;sortieren</translation>
    </message>
</context>
<context>
    <name>corvella::TEditRecord</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Press OK to save your changes and return to the List View.</source>
        <translation>Mit OK speichern Sie Ihre Änderungen und kehren zur Listenansicht zurück.</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Press Cancel if you do not wish to save your changes.</source>
        <translation>Mit Abbrechen verwerfen Sie Ihre Änderungen.</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Press Delete to delete this record.  You will be prompted for a confirmation.</source>
        <translation>Mit Löschen entfernen Sie diesen Datensatz.  Sie werden vorher um Bestätigung gebeten.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Press New to add a new record to this database.</source>
        <translation>Mit Neu legen Sie einen neuen Datensatz in dieser Datenbank an.</translation>
    </message>
    <message>
        <source>Select this button to go back one record in the database.</source>
        <translation>Zum vorherigen Datensatz der Datenbank.</translation>
    </message>
    <message>
        <source>Press this button to go forward one record in the database.</source>
        <translation>Zum nächsten Datensatz der Datenbank.</translation>
    </message>
    <message>
        <source>Edit Record</source>
        <translation>Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>To&amp;morrow</source>
        <translation>&amp;Morgen</translation>
    </message>
    <message>
        <source>One &amp;Week</source>
        <translation>In einer &amp;Woche</translation>
    </message>
    <message>
        <source>&amp;No Date</source>
        <translation>&amp;Kein Datum</translation>
    </message>
    <message>
        <source>&amp;Choose Date</source>
        <translation>&amp;Datum wählen …</translation>
    </message>
    <message>
        <source>&amp;Current Time</source>
        <translation>&amp;Aktuelle Uhrzeit</translation>
    </message>
    <message>
        <source>&amp;No Time</source>
        <translation>&amp;Keine Uhrzeit</translation>
    </message>
    <message>
        <source>C&amp;hoose Time</source>
        <translation>&amp;Uhrzeit wählen …</translation>
    </message>
    <message>
        <source>&amp;Copy To Clipboard</source>
        <translation>In die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste From Clipboard</source>
        <translation>Aus der Zwischenablage &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Save To File</source>
        <translation>In Datei &amp;speichern …</translation>
    </message>
    <message>
        <source>&amp;Load from File</source>
        <translation>Aus Datei &amp;laden …</translation>
    </message>
    <message>
        <source>Cl&amp;ear Image</source>
        <translation>Bild ent&amp;fernen</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Vorheriger Datensatz</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Nächster Datensatz</translation>
    </message>
    <message>
        <source>%1: date set</source>
        <translation>%1: Datum gesetzt</translation>
    </message>
    <message>
        <source>%1: time set</source>
        <translation>%1: Uhrzeit gesetzt</translation>
    </message>
    <message>
        <source>%1: field menu</source>
        <translation>%1: Feldmenü</translation>
    </message>
    <message>
        <source>Edit Record (View Records Only: no changes)</source>
        <translation>Datensatz bearbeiten (Datensätze nur ansehen: keine Änderungen)</translation>
    </message>
    <message>
        <source>new record</source>
        <translation>neuer Datensatz</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>Edit Record: %1 - %2</source>
        <translation>Datensatz bearbeiten: %1 - %2</translation>
    </message>
</context>
<context>
    <name>corvella::TExportDatabase</name>
    <message>
        <source>Export Database</source>
        <translation>Datenbank exportieren</translation>
    </message>
    <message>
        <source> (.CSV)</source>
        <translation> (.CSV)</translation>
    </message>
    <message>
        <source>Export Using</source>
        <translation>Exportieren in</translation>
    </message>
    <message>
        <source>&amp;Export Database</source>
        <translation>Datenbank &amp;exportieren</translation>
    </message>
    <message>
        <source>&amp;Output File</source>
        <translation>A&amp;usgabedatei</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Place &amp;Quotes around each Field</source>
        <translation>&amp;Jedes Feld in Anführungszeichen setzen</translation>
    </message>
    <message>
        <source>Create First &amp;Line with Field Names</source>
        <translation>Erste Zeile &amp;mit den Feldnamen erzeugen</translation>
    </message>
    <message>
        <source>Only Export &amp;Records Within Filter Range</source>
        <translation>&amp;Nur Datensätze im Filterbereich exportieren</translation>
    </message>
    <message>
        <source>C&amp;haracter Encoding</source>
        <translation>&amp;Zeichenkodierung</translation>
    </message>
</context>
<context>
    <name>corvella::TExportOutputForm</name>
    <message>
        <source>Export Output Types</source>
        <translation>Exportformate</translation>
    </message>
    <message>
        <source>Select Output Format</source>
        <translation>Ausgabeformat wählen</translation>
    </message>
    <message>
        <source>&amp;Comma Separated File (.CSV)</source>
        <translation>&amp;CSV-Datei (.CSV)</translation>
    </message>
    <message>
        <source>Microsoft E&amp;xcel Workbook (.XLSX)</source>
        <translation>Microsoft-&amp;Excel-Arbeitsmappe (.XLSX)</translation>
    </message>
    <message>
        <source>Microsoft &amp;Word Document File (.DOC)</source>
        <translation>Microsoft-&amp;Word-Dokument (.DOC)</translation>
    </message>
    <message>
        <source>Web Page (.&amp;HTML)</source>
        <translation>Webseite (.&amp;HTML)</translation>
    </message>
    <message>
        <source>X&amp;ML Page (.XML)</source>
        <translation>X&amp;ML-Seite (.XML)</translation>
    </message>
    <message>
        <source>&amp;SQLite Database (.sqlite)</source>
        <translation>&amp;SQLite-Datenbank (.sqlite)</translation>
    </message>
    <message>
        <source>&amp;JSON File (.json)</source>
        <translation>&amp;JSON-Datei (.json)</translation>
    </message>
</context>
<context>
    <name>corvella::TFiltersForm</name>
    <message>
        <source>Edit Filters</source>
        <translation>Filter bearbeiten</translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation>Filter 1</translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation>Filter 2</translation>
    </message>
    <message>
        <source>&amp;Disable Filters</source>
        <translation>Filter a&amp;usschalten</translation>
    </message>
    <message>
        <source>Filter %1 Enabled</source>
        <translation>Filter %1 eingeschaltet</translation>
    </message>
    <message>
        <source>Not (Negate Filter %1)</source>
        <translation>Nicht (Filter %1 umkehren)</translation>
    </message>
    <message>
        <source>Select Field</source>
        <translation>Feld wählen</translation>
    </message>
    <message>
        <source>Upper Limit:</source>
        <translation>Obergrenze:</translation>
    </message>
    <message>
        <source>Must Contain:</source>
        <translation>Muss enthalten:</translation>
    </message>
    <message>
        <source>Value Must Be:</source>
        <translation>Wert muss sein:</translation>
    </message>
    <message>
        <source>Lower Limit:</source>
        <translation>Untergrenze:</translation>
    </message>
    <message>
        <source>No Value</source>
        <translation>Kein Wert</translation>
    </message>
    <message>
        <source>Filter %1</source>
        <translation>Filter %1</translation>
    </message>
    <message>
        <source>%1 date set</source>
        <translation>%1 Datum gesetzt</translation>
    </message>
    <message>
        <source>%1 time set</source>
        <translation>%1 Uhrzeit gesetzt</translation>
    </message>
    <message>
        <source>%1 choose from list</source>
        <translation>%1 aus Liste wählen</translation>
    </message>
    <message>
        <source>&amp;AND</source>
        <translation>UN&amp;D</translation>
    </message>
    <message>
        <source>O&amp;R</source>
        <translation>OD&amp;ER</translation>
    </message>
    <message>
        <source>Filter &amp;%1 Enabled</source>
        <translation>Filter &amp;%1 eingeschaltet</translation>
    </message>
</context>
<context>
    <name>corvella::TFindForm</name>
    <message>
        <source>Search Database</source>
        <translation>Datenbank durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search &amp;All Fields</source>
        <translation>Alle Felder &amp;durchsuchen</translation>
    </message>
    <message>
        <source>S&amp;earch Field:</source>
        <translation>S&amp;uchfeld:</translation>
    </message>
    <message>
        <source>Case &amp;Sensitive</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Field &amp;Begins With...</source>
        <translation>&amp;Feld beginnt mit …</translation>
    </message>
    <message>
        <source>Search &amp;For:</source>
        <translation>Suchen &amp;nach:</translation>
    </message>
</context>
<context>
    <name>corvella::TFindReplaceForm</name>
    <message>
        <source>Find and Replace</source>
        <translation>Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>In &amp;field:</source>
        <translation>Im &amp;Feld:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Whole value only</source>
        <translation>Nur ganzer &amp;Wert</translation>
    </message>
    <message>
        <source>Records &amp;shown</source>
        <translation>Angezeigte &amp;Datensätze</translation>
    </message>
    <message>
        <source>All rec&amp;ords</source>
        <translation>A&amp;lle Datensätze</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Weitersu&amp;chen</translation>
    </message>
    <message>
        <source>R&amp;eplace</source>
        <translation>Erse&amp;tzen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Every text field</source>
        <translation>Jedes Textfeld</translation>
    </message>
</context>
<context>
    <name>corvella::TGridPrintSettings</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Druckeinstellungen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>Print &amp;date (top left)</source>
        <translation>&amp;Datum drucken (oben links)</translation>
    </message>
    <message>
        <source>Print ti&amp;me (top right)</source>
        <translation>&amp;Uhrzeit drucken (oben rechts)</translation>
    </message>
    <message>
        <source>Print page n&amp;umbers (bottom centre)</source>
        <translation>&amp;Seitenzahlen drucken (unten Mitte)</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Portra&amp;it</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>Lands&amp;cape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Links:</translation>
    </message>
    <message>
        <source>To&amp;p:</source>
        <translation>Ob&amp;en:</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>&amp;Rechts:</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>U&amp;nten:</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Title &amp;font...</source>
        <translation>Titelschri&amp;ft ...</translation>
    </message>
    <message>
        <source>Date, time and page fo&amp;nt...</source>
        <translation>Schrift für Datum, Uhr&amp;zeit und Seite ...</translation>
    </message>
    <message>
        <source>&amp;Grid font...</source>
        <translation>Ta&amp;bellenschrift ...</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1, %2 pt</source>
        <translation>%1, %2 pt</translation>
    </message>
</context>
<context>
    <name>corvella::THelpWindow</name>
    <message>
        <source>Corvella Desktop Help</source>
        <translation>Corvella Desktop-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>The page shown before (Alt+Left)</source>
        <translation>Die zuvor gezeigte Seite (Alt+Links)</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>The page shown after (Alt+Right)</source>
        <translation>Die danach gezeigte Seite (Alt+Rechts)</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>S&amp;tartseite</translation>
    </message>
    <message>
        <source>The guide&apos;s contents page (Alt+Home)</source>
        <translation>Die Inhaltsseite des Handbuchs (Alt+Pos1)</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;Words:</source>
        <translation>&amp;Wörter:</translation>
    </message>
    <message>
        <source>Find in every page</source>
        <translation>In allen Seiten suchen</translation>
    </message>
    <message>
        <source>&amp;Results:</source>
        <translation>&amp;Ergebnisse:</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suche</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No page holds these words.</source>
        <translation>Keine Seite enthält diese Wörter.</translation>
    </message>
</context>
<context>
    <name>corvella::THtmlSettingsDialog</name>
    <message>
        <source>HTML Settings</source>
        <translation>HTML-Einstellungen</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Header row with the field names</source>
        <translation>&amp;Kopfzeile mit den Feldnamen</translation>
    </message>
    <message>
        <source>Table &amp;width (%)</source>
        <translation>Ta&amp;bellenbreite (%)</translation>
    </message>
    <message>
        <source>&amp;Border size</source>
        <translation>&amp;Rahmenbreite</translation>
    </message>
    <message>
        <source>Cell &amp;spacing</source>
        <translation>Z&amp;ellenabstand</translation>
    </message>
    <message>
        <source>Cell &amp;padding</source>
        <translation>Zelle&amp;ninnenabstand</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>A&amp;llgemein</translation>
    </message>
    <message>
        <source>&amp;Pictures in the page</source>
        <translation>&amp;Bilder in der Seite</translation>
    </message>
    <message>
        <source>Fo&amp;nt face</source>
        <translation>&amp;Schriftart</translation>
    </message>
    <message>
        <source>Font &amp;size (points, 0 = browser&apos;s)</source>
        <translation>Schriftgröß&amp;e (Punkt, 0 = die des Browsers)</translation>
    </message>
    <message>
        <source>&amp;Cells</source>
        <translation>&amp;Zellen</translation>
    </message>
    <message>
        <source>&amp;Before the table</source>
        <translation>&amp;Vor der Tabelle</translation>
    </message>
    <message>
        <source>Aft&amp;er the table</source>
        <translation>&amp;Nach der Tabelle</translation>
    </message>
    <message>
        <source>&amp;Tags</source>
        <translation>&amp;Tags</translation>
    </message>
    <message>
        <source>&amp;Page title</source>
        <translation>&amp;Seitentitel</translation>
    </message>
    <message>
        <source>&amp;Header file</source>
        <translation>&amp;Kopfdatei</translation>
    </message>
    <message>
        <source>Foot&amp;er file</source>
        <translation>&amp;Fußdatei</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;Dateien</translation>
    </message>
</context>
<context>
    <name>corvella::TImportDataForm</name>
    <message>
        <source>Import Data</source>
        <translation>Daten importieren</translation>
    </message>
    <message>
        <source>Import Options</source>
        <translation>Importoptionen</translation>
    </message>
    <message>
        <source>Into &amp;New Database</source>
        <translation>In eine &amp;neue Datenbank</translation>
    </message>
    <message>
        <source>Into Current Database, &amp;replacing existing records</source>
        <translation>In die aktuelle Datenbank, vorhandene Datensätze &amp;ersetzen</translation>
    </message>
    <message>
        <source>Into Current Database, a&amp;ppending to existing records</source>
        <translation>In die aktuelle Datenbank, an vorhandene Datensätze an&amp;hängen</translation>
    </message>
</context>
<context>
    <name>corvella::TImportSelectFile</name>
    <message>
        <source>Import File Information</source>
        <translation>Angaben zur Importdatei</translation>
    </message>
    <message>
        <source>Import Using</source>
        <translation>Importieren in</translation>
    </message>
    <message>
        <source>&amp;Import from .CSV File</source>
        <translation>Aus CSV-Datei &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>&amp;Database Name</source>
        <translation>Datenbank&amp;name</translation>
    </message>
    <message>
        <source>I&amp;nput File (.CSV)</source>
        <translation>&amp;Eingabedatei (.CSV)</translation>
    </message>
    <message>
        <source>Input (.CSV) File &amp;has Field Names as first Line of File</source>
        <translation>Die erste &amp;Zeile der Eingabedatei (.CSV) enthält die Feldnamen</translation>
    </message>
</context>
<context>
    <name>corvella::TInstallForm</name>
    <message>
        <source>Install Database To...</source>
        <translation>Datenbank installieren für …</translation>
    </message>
    <message>
        <source>Note: If you choose to install this file, and this user already
has this database installed on their handheld, the database
on the handheld will be overwritten.</source>
        <translation>Hinweis: Wenn Sie diese Datei installieren und dieser Benutzer die
Datenbank bereits auf seinem Handheld hat, wird die Datenbank
auf dem Handheld überschrieben.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Do Not Install</source>
        <translation>&amp;Nicht installieren</translation>
    </message>
    <message>
        <source>&amp;Select User(s) to Install File to...</source>
        <translation>&amp;Benutzer wählen, für die die Datei installiert wird …</translation>
    </message>
</context>
<context>
    <name>corvella::TInstallReminder</name>
    <message>
        <source>Installation Reminder</source>
        <translation>Hinweis zur Installation</translation>
    </message>
    <message>
        <source>The next time the selected User(s) perform a synchronization, the Database
 will be installed to the handheld.</source>
        <translation>Beim nächsten Abgleich der gewählten Benutzer wird die Datenbank
auf dem Handheld installiert.</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t Show this Message again</source>
        <translation>&amp;Diese Meldung nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>corvella::TPDBSelectForm</name>
    <message>
        <source>Database Name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source># Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Select a Corvella Database File</source>
        <translation>Corvella-Datenbankdatei wählen</translation>
    </message>
    <message>
        <source>&amp;Select PDB</source>
        <translation>PDB &amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Browse Files</source>
        <translation>Dateien &amp;durchsuchen …</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Please Wait- Clearing List...</source>
        <translation>Bitte warten – Liste wird geleert …</translation>
    </message>
    <message>
        <source>Searching for Corvella databases...</source>
        <translation>Corvella-Datenbanken werden gesucht …</translation>
    </message>
    <message>
        <source>No Corvella databases found</source>
        <translation>Keine Corvella-Datenbanken gefunden</translation>
    </message>
    <message>
        <source>%1 Corvella databases found</source>
        <translation>%1 Corvella-Datenbanken gefunden</translation>
    </message>
</context>
<context>
    <name>corvella::TPasswordForm</name>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Passwort eingeben:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::TPlugInConfig</name>
    <message>
        <source>Do Nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Export Records</source>
        <translation>Datensätze exportieren</translation>
    </message>
    <message>
        <source>Import Records</source>
        <translation>Datensätze importieren</translation>
    </message>
    <message>
        <source>Run External Program</source>
        <translation>Externes Programm ausführen</translation>
    </message>
    <message>
        <source>Save Current File</source>
        <translation>Aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>Datei laden</translation>
    </message>
    <message>
        <source>Reload Current File</source>
        <translation>Aktuelle Datei neu laden</translation>
    </message>
    <message>
        <source>Close Current File</source>
        <translation>Aktuelle Datei schließen</translation>
    </message>
    <message>
        <source>Into New Database</source>
        <translation>In eine neue Datenbank</translation>
    </message>
    <message>
        <source>Replacing Records</source>
        <translation>Datensätze ersetzen</translation>
    </message>
    <message>
        <source>Appending Records</source>
        <translation>Datensätze anhängen</translation>
    </message>
    <message>
        <source>PREVIOUSACTIONFILENAME - File Name used in Previous action</source>
        <translation>PREVIOUSACTIONFILENAME – Dateiname der vorherigen Aktion</translation>
    </message>
    <message>
        <source>CURRENTFILENAME - File name of currently active database.</source>
        <translation>CURRENTFILENAME – Dateiname der aktiven Datenbank.</translation>
    </message>
    <message>
        <source>CURRENTFILENAMEONLY - File name (minus .PDB extension) of currently active database.</source>
        <translation>CURRENTFILENAMEONLY – Dateiname (ohne Endung .PDB) der aktiven Datenbank.</translation>
    </message>
    <message>
        <source>DATABASENAME - Database Name of currently active database.</source>
        <translation>DATABASENAME – Datenbankname der aktiven Datenbank.</translation>
    </message>
    <message>
        <source>BROWSEOPENFILENAME - Present user with an open file dialog box, asking which file to open.</source>
        <translation>BROWSEOPENFILENAME – Fragt mit einem Öffnen-Dialog, welche Datei geöffnet wird.</translation>
    </message>
    <message>
        <source>BROWSESAVEFILENAME - Present user with a save file dialog box, asking which file to save.</source>
        <translation>BROWSESAVEFILENAME – Fragt mit einem Speichern-Dialog, in welche Datei gespeichert wird.</translation>
    </message>
    <message>
        <source>Plug-In Configuration</source>
        <translation>Plug-in-Einrichtung</translation>
    </message>
    <message>
        <source>Plug-In %1</source>
        <translation>Plug-in %1</translation>
    </message>
    <message>
        <source>Field Names</source>
        <translation>Feldnamen</translation>
    </message>
    <message>
        <source>Physical Order</source>
        <translation>Gespeicherte Reihenfolge</translation>
    </message>
    <message>
        <source>Filtered Only</source>
        <translation>Nur gefilterte</translation>
    </message>
    <message>
        <source>Quotes</source>
        <translation>Anführungszeichen</translation>
    </message>
    <message>
        <source>Command Line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>FileName:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>These can be used as macros for inserting various information into the Command Line, Parameters, and File Name fields.</source>
        <translation>Diese Makros fügen verschiedene Angaben in die Felder Befehlszeile, Parameter und Dateiname ein.</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Action%1: import options</source>
        <translation>Aktion %1: Importoptionen</translation>
    </message>
    <message>
        <source>&amp;Select Plug-In</source>
        <translation>&amp;Plug-in wählen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Action&amp;%1:</source>
        <translation>Aktion &amp;%1:</translation>
    </message>
</context>
<context>
    <name>corvella::TPopupListForm</name>
    <message>
        <source>No Value</source>
        <translation>Kein Wert</translation>
    </message>
    <message>
        <source>Edit Popup List</source>
        <translation>Liste bearbeiten</translation>
    </message>
    <message>
        <source>Select from List</source>
        <translation>Aus Liste wählen</translation>
    </message>
    <message>
        <source>Select an item from the list.</source>
        <translation>Wählen Sie einen Eintrag aus der Liste.</translation>
    </message>
</context>
<context>
    <name>corvella::TPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>.CSV Separator Symbol</source>
        <translation>Trennzeichen für CSV</translation>
    </message>
    <message>
        <source>&amp;Select Font</source>
        <translation>Schrift &amp;wählen …</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>&amp;Erweitert …</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>How much memory the undo history of each open database may keep; the oldest changes are forgotten first, and 0 keeps none.</source>
        <translation>Wie viel Speicher der Rückgängig-Verlauf jeder geöffneten Datenbank belegen darf; die ältesten Änderungen werden zuerst vergessen, 0 behält keine.</translation>
    </message>
    <message>
        <source>&amp;Undo Memory per Database</source>
        <translation>&amp;Rückgängig-Speicher je Datenbank</translation>
    </message>
    <message>
        <source>Needs a system tray (notification area) on the desktop.</source>
        <translation>Benötigt einen Systemabschnitt der Kontrollleiste (Benachrichtigungsbereich) auf dem Desktop.</translation>
    </message>
    <message>
        <source>This desktop has no system tray: the program is minimized as other windows are.</source>
        <translation>Dieser Desktop hat keinen Systemabschnitt der Kontrollleiste: Das Programm wird wie andere Fenster minimiert.</translation>
    </message>
    <message>
        <source>&amp;Date Format</source>
        <translation>&amp;Datumsformat</translation>
    </message>
    <message>
        <source>Time &amp;Format</source>
        <translation>&amp;Uhrzeitformat</translation>
    </message>
    <message>
        <source>Nu&amp;meric Format</source>
        <translation>Za&amp;hlenformat</translation>
    </message>
    <message>
        <source>M&amp;inimize Application To System Tray</source>
        <translation>&amp;Programm in den Systemabschnitt der Kontrollleiste minimieren</translation>
    </message>
    <message>
        <source>Automatically install file to Palm OS handheld user when file saved to a Palm user&apos;s &amp;backup folder</source>
        <translation>Datei automatisch &amp;für den Palm-OS-Benutzer installieren, wenn sie in dessen Sicherungsordner gespeichert wird</translation>
    </message>
    <message>
        <source>Automatically save modifications &amp;when file is closed.</source>
        <translation>Änderungen &amp;beim Schließen der Datei automatisch speichern.</translation>
    </message>
</context>
<context>
    <name>corvella::TPrintOutputFormat</name>
    <message>
        <source>Printing Output Format</source>
        <translation>Druckformat</translation>
    </message>
    <message>
        <source>Select Output Format</source>
        <translation>Ausgabeformat wählen</translation>
    </message>
    <message>
        <source>&amp;Record View Format (Vertical Rows, following links)</source>
        <translation>&amp;Datensatzansicht (Zeilen untereinander, mit Verknüpfungen)</translation>
    </message>
    <message>
        <source>&amp;List View Format (Horizontal Columns)</source>
        <translation>&amp;Listenansicht (Spalten nebeneinander)</translation>
    </message>
</context>
<context>
    <name>corvella::TProgressForm</name>
    <message>
        <source>Processing...</source>
        <translation>Verarbeitung …</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::TRecoveryForm</name>
    <message>
        <source>(never saved)</source>
        <translation>(nie gespeichert)</translation>
    </message>
    <message>
        <source>The file is not the one these changes were made to (it changed or is gone since): they open as a new database, to be saved under a name of your choice.</source>
        <translation>Die Datei ist nicht mehr die, an der diese Änderungen vorgenommen wurden (sie wurde seither geändert oder entfernt): Sie werden als neue Datenbank geöffnet, die unter einem Namen Ihrer Wahl zu speichern ist.</translation>
    </message>
    <message>
        <source>Recover Unsaved Work</source>
        <translation>Ungespeicherte Arbeit wiederherstellen</translation>
    </message>
    <message>
        <source>Corvella Desktop ended before these changes were saved.  Choose for each database whether to recover its changes, discard them or decide later.</source>
        <translation>Corvella Desktop wurde beendet, bevor diese Änderungen gespeichert waren.  Wählen Sie für jede Datenbank, ob ihre Änderungen wiederhergestellt, verworfen oder später entschieden werden sollen.</translation>
    </message>
    <message>
        <source>%1 — %2
Last changed %3; changes: %4</source>
        <translation>%1 — %2
Zuletzt geändert %3; Änderungen: %4</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>What to do with %1</source>
        <translation>Was mit %1 geschehen soll</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Decide &amp;Later</source>
        <translation>&amp;Später entscheiden</translation>
    </message>
</context>
<context>
    <name>corvella::TReportResultsForm</name>
    <message>
        <source>Report Results</source>
        <translation>Berichtsergebnis</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;New Report</source>
        <translation>&amp;Neuer Bericht</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren …</translation>
    </message>
    <message>
        <source>Report Results for Field: %1</source>
        <translation>Berichtsergebnis für das Feld: %1</translation>
    </message>
    <message>
        <source>Save &amp;Picture...</source>
        <translation>&amp;Bild speichern …</translation>
    </message>
</context>
<context>
    <name>corvella::TSecurityForm</name>
    <message>
        <source>O&amp;pen Database</source>
        <translation>Datenbank ö&amp;ffnen</translation>
    </message>
    <message>
        <source>A&amp;dd Records</source>
        <translation>Datensätze &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit Records</source>
        <translation>Datensätze bea&amp;rbeiten</translation>
    </message>
    <message>
        <source>De&amp;lete Records</source>
        <translation>Datensätze &amp;löschen</translation>
    </message>
    <message>
        <source>DB P&amp;roperties</source>
        <translation>Datenbank-&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>Delete Data&amp;base</source>
        <translation>Datenbank lös&amp;chen</translation>
    </message>
    <message>
        <source>Edit Pop&amp;ups</source>
        <translation>Listen bearbei&amp;ten</translation>
    </message>
    <message>
        <source>Bea&amp;m Database</source>
        <translation>Datenbank &amp;beamen</translation>
    </message>
    <message>
        <source>Security Access</source>
        <translation>Zugriffsschutz</translation>
    </message>
    <message>
        <source>Full Access</source>
        <translation>Voller Zugriff</translation>
    </message>
    <message>
        <source>Password Required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>No Access</source>
        <translation>Kein Zugriff</translation>
    </message>
    <message>
        <source>View Records Only</source>
        <translation>Datensätze nur ansehen</translation>
    </message>
    <message>
        <source>Pa&amp;ssword</source>
        <translation>Pass&amp;wort</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Con&amp;firm Password</source>
        <translation>&amp;Passwort bestätigen</translation>
    </message>
</context>
<context>
    <name>corvella::TSelectReportFieldForm</name>
    <message>
        <source>Run Report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvella::TSelectTableForm</name>
    <message>
        <source>Import SQLite Table</source>
        <translation>SQLite-Tabelle importieren</translation>
    </message>
    <message>
        <source>&amp;Tables of the SQLite database:</source>
        <translation>&amp;Tabellen der SQLite-Datenbank:</translation>
    </message>
</context>
<context>
    <name>corvella::TSortingForm</name>
    <message>
        <source>Primary</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Zweite</translation>
    </message>
    <message>
        <source>Tertiary</source>
        <translation>Dritte</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>No Field</source>
        <translation>Kein Feld</translation>
    </message>
    <message>
        <source>%1 Sort direction</source>
        <translation>%1 Sortierrichtung</translation>
    </message>
    <message>
        <source>&amp;%1 Sort</source>
        <translation>&amp;%1 Sortierung</translation>
    </message>
</context>
<context>
    <name>corvella::TWaitingForm</name>
    <message>
        <source>Corvella Desktop</source>
        <translation>Corvella Desktop</translation>
    </message>
    <message>
        <source>Waiting for %1…</source>
        <translation>Warten auf %1 …</translation>
    </message>
</context>
<context>
    <name>corvella::TrayIconController</name>
    <message>
        <source>Double Click to Restore</source>
        <translation>Doppelklicken zum Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>corvella::UndoCommands</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
</context>
</TS>
