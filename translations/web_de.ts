<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Words only the browser edition shows; the browser reads them beside kovra_de.ts. -->
<TS version="2.1" language="de_DE">
<context>
    <name>DeviceStrip</name>
    <message>
        <source>Connect a light</source>
        <translation>Lampe verbinden</translation>
    </message>
    <message>
        <source>Light %1</source>
        <translation>Lampe %1</translation>
    </message>
    <message>
        <source>The light&apos;s port is in use by another program or tab. Close it there, then try again.</source>
        <translation>Der Anschluss der Lampe wird von einem anderen Programm oder Tab benutzt. Schließe ihn dort und versuche es dann noch einmal.</translation>
    </message>
    <message>
        <source>This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer</source>
        <translation>Dieser Browser erreicht die Lampe nicht: Nimm Chrome oder Edge, oder speichere das Programm und übertrage es mit Kovra auf einem Computer</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
</TS>
