<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileCommands</name>
    <message>
        <source>Open Error : </source>
        <translation>Fehler beim Öffnen: </translation>
    </message>
    <message>
        <source>Save Error : </source>
        <translation>Fehler beim Speichern: </translation>
    </message>
</context>
<context>
    <name>kovra::AboutDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kovra::AllLightsTransferDialog</name>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Data transfer to all lights</source>
        <translation>An alle Lampen übertragen</translation>
    </message>
    <message>
        <source>Transferring...</source>
        <translation>Übertragung...</translation>
    </message>
    <message>
        <source>%1 of %2 lights took the program</source>
        <translation>%1 von %2 Lichtern haben das Programm übernommen</translation>
    </message>
</context>
<context>
    <name>kovra::Artwork</name>
    <message>
        <source>Version %1</source>
        <comment>in the About picture, under the title</comment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Bright</source>
        <comment>light sensor tile: when it is bright</comment>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>light sensor tile: when it is dark</comment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Flash</source>
        <comment>response tile: the light flashes</comment>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Lights off</source>
        <comment>response tile: the light goes out</comment>
        <translation>Licht aus</translation>
    </message>
    <message>
        <source>Sensor</source>
        <comment>empty condition slot, one short word</comment>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>LED</source>
        <comment>empty response slot, first line</comment>
        <translation>LED</translation>
    </message>
    <message>
        <source>response</source>
        <comment>empty response slot, second line (LED response)</comment>
        <translation>Reaktion</translation>
    </message>
    <message>
        <source>Repeat</source>
        <comment>repeat marker tiles, first line</comment>
        <translation>Wiederh.</translation>
    </message>
    <message>
        <source>start</source>
        <comment>repeat start tile, second line (Repeat start)</comment>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>1 time</source>
        <comment>repeat end tile, second line (Repeat 1 time)</comment>
        <translation>1-mal</translation>
    </message>
    <message>
        <source>Transfer</source>
        <comment>under the send icon, one short word</comment>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Report</source>
        <comment>under the report icon, one short word</comment>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>ON</source>
        <comment>a sensor&apos;s on button</comment>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <comment>a sensor&apos;s off button</comment>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Print</source>
        <comment>the report window&apos;s print button</comment>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>kovra::ControlWords</name>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Lights off</source>
        <translation>Licht aus</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Lights-out</source>
        <translation>Licht aus</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <translation>Wiederholungsanfang</translation>
    </message>
    <message>
        <source>Repeat end</source>
        <translation>Wiederholungsende</translation>
    </message>
    <message>
        <source>L E D Color</source>
        <translation>LED-Farbe</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>Lichtsensor</translation>
    </message>
    <message>
        <source>LED response</source>
        <translation>LED-Reaktion</translation>
    </message>
    <message>
        <source>Repeat setting</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>no time</source>
        <translation>keine Zeit</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>a step: its colour, then its time</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Marker %1</source>
        <translation>Markierung %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>fortlaufend</translation>
    </message>
    <message>
        <source>Repeat 1 time</source>
        <translation>1-mal wiederholen</translation>
    </message>
    <message>
        <source>Repeat %1 times</source>
        <translation>%1-mal wiederholen</translation>
    </message>
    <message>
        <source>, not paired</source>
        <translation>, ohne Gegenstück</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Zeit %1</translation>
    </message>
    <message>
        <source>Condition %1, %2</source>
        <extracomment>a condition slot: its condition, then its kind</extracomment>
        <translation>Bedingung %1, %2</translation>
    </message>
    <message>
        <source>Sound sensor ON</source>
        <translation>Geräuschsensor EIN</translation>
    </message>
    <message>
        <source>Sound sensor OFF</source>
        <translation>Geräuschsensor AUS</translation>
    </message>
    <message>
        <source>Infrared sensor ON</source>
        <translation>Infrarotsensor EIN</translation>
    </message>
    <message>
        <source>Infrared sensor OFF</source>
        <translation>Infrarotsensor AUS</translation>
    </message>
    <message>
        <source>Light sensor threshold</source>
        <translation>Schwelle des Lichtsensors</translation>
    </message>
    <message>
        <source>Sound sensor threshold</source>
        <translation>Schwelle des Geräuschsensors</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programmsteuerung</translation>
    </message>
    <message>
        <source>Sensor control A</source>
        <translation>Sensorsteuerung A</translation>
    </message>
    <message>
        <source>Sensor control B</source>
        <translation>Sensorsteuerung B</translation>
    </message>
    <message>
        <source>Sensor control C</source>
        <translation>Sensorsteuerung C</translation>
    </message>
    <message>
        <source>Data transfer</source>
        <translation>Datenübertragung</translation>
    </message>
    <message>
        <source>Text display &amp; report</source>
        <translation>Textanzeige &amp; Bericht</translation>
    </message>
    <message>
        <source>Cycle setting</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>kovra::DeviceController</name>
    <message>
        <source>エラー：</source>
        <translation>Fehler: </translation>
    </message>
</context>
<context>
    <name>kovra::EditorHooks</name>
    <message>
        <source>Kovra closed without saving. Restore the unsaved program?</source>
        <translation>Kovra wurde beendet, ohne zu speichern. Das ungespeicherte Programm wiederherstellen?</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Dat(*.dat)</source>
        <comment>file type of the light&apos;s programs</comment>
        <translation>Dat-Datei(*.dat)</translation>
    </message>
    <message>
        <source>All(*.*)</source>
        <comment>file type: every file</comment>
        <translation>Alle Dateien(*.*)</translation>
    </message>
    <message>
        <source>Do you want to save the program?</source>
        <translation>Möchtest du das Programm speichern?</translation>
    </message>
    <message>
        <source>Error:</source>
        <comment>title of the file error box</comment>
        <translation>Fehler:</translation>
    </message>
</context>
<context>
    <name>kovra::LightSensorPanel</name>
    <message>
        <source>Sensor control A</source>
        <translation>Sensorsteuerung A</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>Lichtsensor</translation>
    </message>
    <message>
        <source>LED response</source>
        <translation>LED-Reaktion</translation>
    </message>
    <message>
        <source>Condition 1</source>
        <translation>Bedingung 1</translation>
    </message>
    <message>
        <source>Condition 2</source>
        <translation>Bedingung 2</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>Heller</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>Dunkler</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Lights off</source>
        <translation>Licht aus</translation>
    </message>
</context>
<context>
    <name>kovra::LinkOutcome</name>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Bad answer</source>
        <translation>Falsche Antwort</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>No port</source>
        <translation>Kein Anschluss</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Transferred</source>
        <translation>Übertragen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Not started: </source>
        <translation>Nicht gestartet: </translation>
    </message>
    <message>
        <source>Not stopped: </source>
        <translation>Nicht gestoppt: </translation>
    </message>
    <message>
        <source>Read failed</source>
        <translation>Lesen fehlgeschlagen</translation>
    </message>
    <message>
        <source>the light answered late, after %1 s</source>
        <translation>das Licht hat spät geantwortet, nach %1 s</translation>
    </message>
    <message>
        <source>%1, late after %2 s</source>
        <translation>%1, spät nach %2 s</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
</context>
<context>
    <name>kovra::MainWindow</name>
    <message>
        <source>Keys and &amp;tips</source>
        <translation>Tasten und &amp;Tipps</translation>
    </message>
    <message>
        <source>The unsaved program kept from last time cannot be read (%1).</source>
        <translation>Das beim letzten Mal aufbewahrte ungespeicherte Programm kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>It was set aside as %1.</source>
        <translation>Es wurde als %1 beiseitegelegt.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Display</source>
        <translation>&amp;Anzeige</translation>
    </message>
    <message>
        <source>Sensor control A</source>
        <translation>Sensorsteuerung A</translation>
    </message>
    <message>
        <source>Sensor control &amp;B</source>
        <translation>Sensorsteuerung &amp;B</translation>
    </message>
    <message>
        <source>Sensor control &amp;C</source>
        <translation>Sensorsteuerung &amp;C</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>A&amp;usführen</translation>
    </message>
    <message>
        <source>&amp;Data transfer</source>
        <translation>&amp;Daten übertragen</translation>
    </message>
    <message>
        <source>Data transfer to &amp;all lights</source>
        <translation>An &amp;alle Lampen übertragen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Sto&amp;ppen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Version</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete a column</source>
        <translation>Spalte löschen</translation>
    </message>
    <message>
        <source>Add a column</source>
        <translation>Spalte einfügen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
</context>
<context>
    <name>kovra::NoticeBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kovra::Palette</name>
    <message>
        <source>LED Color</source>
        <comment>the palette&apos;s title as a screen reader says it</comment>
        <translation>LED-Farbe</translation>
    </message>
    <message>
        <source>%1 (key %2 on a step)</source>
        <translation>%1 (Taste %2 auf einem Schritt)</translation>
    </message>
    <message>
        <source>L E D Color</source>
        <translation>LED-Farbe</translation>
    </message>
    <message>
        <source>Repeat setting</source>
        <translation>Wiederholung</translation>
    </message>
</context>
<context>
    <name>kovra::PortSession</name>
    <message>
        <source>The exchange was interrupted</source>
        <translation type="vanished">Die Übertragung wurde unterbrochen</translation>
    </message>
</context>
<context>
    <name>kovra::PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Sensor settings</source>
        <translation>Sensoreinstellungen</translation>
    </message>
    <message>
        <source>The sensors work only on the real light.</source>
        <translation>Sensoren wirken nur an der echten Lampe.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Light: %1</source>
        <translation>Lampe: %1</translation>
    </message>
    <message>
        <source>Step %1 (paused)</source>
        <translation>Schritt %1 (Pause)</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>Repeat %1</source>
        <translation>Wiederholung %1</translation>
    </message>
    <message>
        <source>Repeat %1 of %2</source>
        <translation>Wiederholung %1 von %2</translation>
    </message>
    <message>
        <source>Light: dark</source>
        <translation>Lampe: aus</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Press Play to start.</source>
        <translation>Drücke „Abspielen“ zum Starten.</translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation>Nichts zum Abspielen</translation>
    </message>
    <message>
        <source>Put some colors on the steps.</source>
        <translation>Lege Farben auf die Schritte.</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Press Play to watch it again.</source>
        <translation>Noch einmal: „Abspielen“ drücken.</translation>
    </message>
    <message>
        <source>P&amp;ause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>%1 s left</source>
        <extracomment>The time the step on show stays on; %1 is seconds with one decimal, such as 1.5.</extracomment>
        <translation>noch %1 s</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>nicht eingestellt</translation>
    </message>
    <message>
        <source>threshold %1</source>
        <translation>Schwelle %1</translation>
    </message>
    <message>
        <source>%1, threshold %2</source>
        <translation>%1, Schwelle %2</translation>
    </message>
</context>
<context>
    <name>kovra::PrintButton</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>kovra::ProgramDocument</name>
    <message>
        <source>%1 on step %2</source>
        <translation>%1 auf Schritt %2</translation>
    </message>
    <message>
        <source>Delete step %1</source>
        <translation>Schritt %1 löschen</translation>
    </message>
    <message>
        <source>Add a column at %1</source>
        <translation>Spalte bei %1 einfügen</translation>
    </message>
    <message>
        <source>Delete column %1</source>
        <translation>Spalte %1 löschen</translation>
    </message>
    <message>
        <source>Time of step %1</source>
        <translation>Zeit von Schritt %1</translation>
    </message>
    <message>
        <source>Delete the marker on step %1</source>
        <translation>Markierung auf Schritt %1 löschen</translation>
    </message>
    <message>
        <source>Repeat count on step %1</source>
        <translation>Anzahl der Wiederholungen auf Schritt %1</translation>
    </message>
    <message>
        <source>Sensor tile in condition %1</source>
        <translation>Sensorkarte in Bedingung %1</translation>
    </message>
    <message>
        <source>Delete condition %1</source>
        <translation>Bedingung %1 löschen</translation>
    </message>
    <message>
        <source>Hide sensor control B</source>
        <translation>Sensorsteuerung B ausblenden</translation>
    </message>
    <message>
        <source>Show sensor control B</source>
        <translation>Sensorsteuerung B einblenden</translation>
    </message>
    <message>
        <source>Hide sensor control C</source>
        <translation>Sensorsteuerung C ausblenden</translation>
    </message>
    <message>
        <source>Show sensor control C</source>
        <translation>Sensorsteuerung C einblenden</translation>
    </message>
    <message>
        <source>Light sensor threshold</source>
        <translation>Schwelle des Lichtsensors</translation>
    </message>
    <message>
        <source>Sound sensor threshold</source>
        <translation>Schwelle des Geräuschsensors</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>kovra::RepeatCountDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cycle setting</source>
        <translation>Wiederholungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>fortlaufend</translation>
    </message>
</context>
<context>
    <name>kovra::RepeatCountSpinner</name>
    <message>
        <source>Continuous</source>
        <translation>fortlaufend</translation>
    </message>
</context>
<context>
    <name>kovra::ReportDialog</name>
    <message>
        <source>Room left: %1 characters, %2 lines</source>
        <translation>Noch frei: %1 Zeichen, %2 Zeilen</translation>
    </message>
    <message>
        <source>The pasted text does not fit. %1</source>
        <translation>Der eingefügte Text passt nicht. %1</translation>
    </message>
    <message>
        <source>Class</source>
        <comment>after the box for the class&apos;s value (very short)</comment>
        <translation>Kl.</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>after the box for the group&apos;s value (very short)</comment>
        <translation>Gr.</translation>
    </message>
    <message>
        <source>Number</source>
        <comment>after the box for the pupil&apos;s number in class (short)</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>before the box for the pupil&apos;s name (very short)</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Print Error : %1</source>
        <translation>Fehler beim Drucken: %1</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programmsteuerung</translation>
    </message>
    <message>
        <source>Sensor control</source>
        <translation>Sensorsteuerung</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the printer %1 cannot be used</source>
        <translation>der Drucker %1 kann nicht benutzt werden</translation>
    </message>
</context>
<context>
    <name>kovra::ReportPage</name>
    <message>
        <source>Class</source>
        <comment>printed after the class&apos;s value, as in 3 Class (at most 7 letters)</comment>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Group</source>
        <comment>printed after the group&apos;s value, as in 2 Group (at most 7 letters)</comment>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Number</source>
        <comment>printed after the pupil&apos;s number in class, as in 15 Number (at most 7 letters)</comment>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>printed before the pupil&apos;s name (at most 6 letters)</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programmsteuerung</translation>
    </message>
    <message>
        <source>Sensor control</source>
        <translation>Sensorsteuerung</translation>
    </message>
    <message>
        <source> - Condition 1: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Bedingung 1: </translation>
    </message>
    <message>
        <source> - Condition 2: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Bedingung 2: </translation>
    </message>
    <message>
        <source> - Sensitivity: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Empfindlichkeit: </translation>
    </message>
    <message>
        <source>Light sensor control</source>
        <translation>Lichtsensor</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>Geräuschsensor</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>Infrarotsensor</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>kovra::ReportStrip</name>
    <message>
        <source>Text display     &amp; report</source>
        <translation>Textanzeige &amp; Bericht</translation>
    </message>
    <message>
        <source>Text display &amp; report</source>
        <translation>Textanzeige &amp; Bericht</translation>
    </message>
</context>
<context>
    <name>kovra::ReportText</name>
    <message>
        <source>Order</source>
        <comment>column head of the program listing</comment>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Repeat</source>
        <comment>column head of the program listing</comment>
        <translation>Wiederh.</translation>
    </message>
    <message>
        <source>Light color</source>
        <comment>column head of the program listing</comment>
        <translation>Lichtfarbe</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>column head of the program listing</comment>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>LED</source>
        <comment>title above the program listing</comment>
        <translation>LED</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <comment>program listing: a repeated part begins (at most 16 columns)</comment>
        <translation>Wdh.-Anfang</translation>
    </message>
    <message>
        <source>Repeat %1 cycles</source>
        <comment>program listing: a repeated part ends; %1 is the count in two digits (at most 16 columns)</comment>
        <translation>Wdh. %1-mal</translation>
    </message>
    <message>
        <source>Continuous</source>
        <comment>program listing: a repeated part that repeats for ever (at most 16 columns)</comment>
        <translation>fortlaufend</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Lights off</source>
        <comment>a step that shows no light</comment>
        <translation>Licht aus</translation>
    </message>
    <message>
        <source>%1Sec</source>
        <comment>a step&apos;s time: %1 is the number of seconds, such as 1.5</comment>
        <translation>%1 Sek.</translation>
    </message>
    <message>
        <source>on</source>
        <comment>a step&apos;s time: the step lasts until the light is stopped</comment>
        <translation>an</translation>
    </message>
    <message>
        <source>Light sensor</source>
        <translation>Lichtsensor</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>Geräuschsensor</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>Infrarotsensor</translation>
    </message>
    <message>
        <source> - Condition 1: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Bedingung 1: </translation>
    </message>
    <message>
        <source> - Condition 2: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Bedingung 2: </translation>
    </message>
    <message>
        <source> - Threshold: </source>
        <comment>keep the spaces at both ends</comment>
        <translation> - Schwelle: </translation>
    </message>
    <message>
        <source>Bright</source>
        <comment>light sensor condition: when it is bright</comment>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>light sensor condition: when it is dark</comment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Flash</source>
        <comment>the light&apos;s response: it flashes</comment>
        <translation>Blinken</translation>
    </message>
    <message>
        <source>Lights-out</source>
        <comment>the light&apos;s response: it goes out</comment>
        <translation>Licht aus</translation>
    </message>
    <message>
        <source>ON</source>
        <comment>a sensor is switched on</comment>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <comment>a sensor is switched off</comment>
        <translation>AUS</translation>
    </message>
</context>
<context>
    <name>kovra::SensorSwitchPanel</name>
    <message>
        <source>Sensor control B</source>
        <translation>Sensorsteuerung B</translation>
    </message>
    <message>
        <source>Sensor control C</source>
        <translation>Sensorsteuerung C</translation>
    </message>
    <message>
        <source>Sound sensor</source>
        <translation>Geräuschsensor</translation>
    </message>
    <message>
        <source>Infrared sensor</source>
        <translation>Infrarotsensor</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
</context>
<context>
    <name>kovra::SerialPort</name>
    <message>
        <source>端口超时设定无效 </source>
        <translation type="vanished">Ungültige Wartezeit für den Anschluss </translation>
    </message>
    <message>
        <source> 错误: </source>
        <translation type="vanished"> Fehler: </translation>
    </message>
    <message>
        <source>无效设备 DCB 块 </source>
        <translation type="vanished">Ungültige Verbindungseinstellung </translation>
    </message>
    <message>
        <source>no port name</source>
        <translation type="vanished">kein Anschlussname</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation type="vanished">Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>busy (another program is using it)</source>
        <translation type="vanished">belegt (ein anderes Programm benutzt ihn)</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation type="vanished">keine Berechtigung</translation>
    </message>
    <message>
        <source>Port not open</source>
        <translation type="vanished">Anschluss nicht geöffnet</translation>
    </message>
    <message>
        <source>the device closed the line</source>
        <translation type="vanished">das Gerät hat die Verbindung getrennt</translation>
    </message>
</context>
<context>
    <name>kovra::StepStrip</name>
    <message>
        <source>Scroll the steps</source>
        <translation>Durch die Schritte blättern</translation>
    </message>
    <message>
        <source>Drop a color here</source>
        <translation>Farbe hierher ziehen</translation>
    </message>
    <message>
        <source>Drop a repeat marker here</source>
        <translation>Wiederholungsmarke hierher ziehen</translation>
    </message>
    <message>
        <source>Repeat start</source>
        <translation>Wiederholungsanfang</translation>
    </message>
    <message>
        <source>Repeat: Continuous</source>
        <translation>Wiederholung: fortlaufend</translation>
    </message>
    <message>
        <source>Repeat: 1 time</source>
        <translation>Wiederholung: 1-mal</translation>
    </message>
    <message>
        <source>Repeat: %1 times</source>
        <translation>Wiederholung: %1-mal</translation>
    </message>
    <message>
        <source> (not paired)</source>
        <translation> (ohne Gegenstück)</translation>
    </message>
    <message>
        <source>Program control</source>
        <translation>Programmsteuerung</translation>
    </message>
    <message>
        <source>Repeat/Order</source>
        <translation>Wiederholung/Schritt</translation>
    </message>
    <message>
        <source>L E D</source>
        <translation>L E D</translation>
    </message>
    <message>
        <source>Light color</source>
        <translation>Lichtfarbe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Blättern</translation>
    </message>
</context>
<context>
    <name>kovra::TimeSpinner</name>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
</context>
<context>
    <name>kovra::TransferDialog</name>
    <message>
        <source>Exit</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Transferring...</source>
        <translation>Übertragung...</translation>
    </message>
    <message>
        <source>Waiting for the light…</source>
        <translation>Warten auf das Licht…</translation>
    </message>
</context>
<context>
    <name>kovra::TransferStrip</name>
    <message>
        <source>Data transfer</source>
        <translation>Daten übertragen</translation>
    </message>
    <message>
        <source>Connect the main body to your PC</source>
        <translation>Verbinde die Lampe mit dem PC</translation>
    </message>
</context>
<context>
    <name>kovra::KeysAndTipsDialog</name>
    <message>
        <source>Drag a tile</source>
        <translation>Eine Kachel ziehen</translation>
    </message>
    <message>
        <source>from the palette onto a step, a repeat panel or a condition slot</source>
        <translation>aus der Palette auf einen Schritt, ein Wiederholungsfeld oder ein Bedingungsfeld</translation>
    </message>
    <message>
        <source>Click a tile, then click the places</source>
        <translation>Eine Kachel anklicken, dann die Stellen anklicken</translation>
    </message>
    <message>
        <source>click-to-place: the tile stays carried until Esc, a right-click, a click on the window&apos;s background or on the carried tile</source>
        <translation>Klicken und Setzen: Die Kachel bleibt aufgenommen bis Esc, einem Rechtsklick, einem Klick auf den Fensterhintergrund oder auf die aufgenommene Kachel</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>from group to group: palette, steps, times, sensor tiles, slots, sliders, switches, icons</source>
        <translation>von Gruppe zu Gruppe: Palette, Schritte, Zeiten, Sensorkacheln, Felder, Regler, Schalter, Symbole</translation>
    </message>
    <message>
        <source>Arrow keys, Home, End</source>
        <translation>Pfeiltasten, Pos1, Ende</translation>
    </message>
    <message>
        <source>move inside a group; change a time or a slider</source>
        <translation>innerhalb einer Gruppe wechseln; eine Zeit oder einen Regler ändern</translation>
    </message>
    <message>
        <source>Space or Enter</source>
        <translation>Leertaste oder Eingabe</translation>
    </message>
    <message>
        <source>pick up the palette tile, or place the carried one; on a repeat end, set its count</source>
        <translation>die Palettenkachel aufnehmen oder die aufgenommene setzen; an einem Wiederholungsende die Anzahl einstellen</translation>
    </message>
    <message>
        <source>1 to 8 on a step</source>
        <translation>1 bis 8 auf einem Schritt</translation>
    </message>
    <message>
        <source>put that palette colour there (1 White … 8 Lights off)</source>
        <translation>diese Palettenfarbe dort setzen (1 Weiß … 8 Licht aus)</translation>
    </message>
    <message>
        <source>clear the step, marker or condition</source>
        <translation>den Schritt, die Markierung oder die Bedingung leeren</translation>
    </message>
    <message>
        <source>Shift+F10 or the Menu key</source>
        <translation>Umschalt+F10 oder die Menütaste</translation>
    </message>
    <message>
        <source>the popup of the control with the focus</source>
        <translation>das Kontextmenü des Elements mit dem Fokus</translation>
    </message>
    <message>
        <source>undo, redo</source>
        <translation>rückgängig, wiederholen</translation>
    </message>
    <message>
        <source>preview: plays the program on screen, no light needed</source>
        <translation>Vorschau: spielt das Programm auf dem Bildschirm, ohne Leuchte</translation>
    </message>
    <message>
        <source>send the program to the light, start it, stop it</source>
        <translation>das Programm an die Leuchte senden, starten, stoppen</translation>
    </message>
    <message>
        <source>open, save as</source>
        <translation>öffnen, speichern unter</translation>
    </message>
    <message>
        <source>show or hide sensor controls B and C</source>
        <translation>Sensorsteuerung B und C zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Drop a .dat file on the window</source>
        <translation>Eine .dat-Datei auf das Fenster ziehen</translation>
    </message>
    <message>
        <source>opens it; unsaved changes are asked about first</source>
        <translation>öffnet sie; nach ungespeicherten Änderungen wird vorher gefragt</translation>
    </message>
    <message>
        <source>in the report window: print</source>
        <translation>im Berichtsfenster: drucken</translation>
    </message>
    <message>
        <source>Keys and tips</source>
        <translation>Tasten und Tipps</translation>
    </message>
</context>
<context>
    <name>kovra::TilePicker</name>
    <message>
        <source>Carrying %1 – Esc puts it down</source>
        <translation>%1 aufgenommen – Esc legt die Kachel ab</translation>
    </message>
</context>
</TS>
