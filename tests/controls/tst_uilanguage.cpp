// SPDX-License-Identifier: GPL-3.0-or-later
// The language the windows speak: chosen from the locale, installed with Qt's
// own translations, and complete. Every text in the translation files has its
// translation, which keeps the English text's place markers, access key and
// the spaces at its ends (report lines are put together from such pieces).

#include <QtTest>

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "app/uilanguage.h"

using namespace kovra;

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;   // "", "unfinished", "vanished" or "obsolete"
};

QList<Message> readTs(const QString &path, QString *language)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            *language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{context, {}, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    return messages;
}

QStringList placeMarkers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// "&x" marks an access key; "&&" and an "&" before a space are the sign itself.
int accessKeys(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("&(?=[^&\\s])"));
    return int(QString(text).remove(QStringLiteral("&&")).count(key));
}

QString leadingSpaces(const QString &text) { return text.left(text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size()); }
QString trailingSpaces(const QString &text) { return text.mid(QString(text).remove(QRegularExpression(QStringLiteral("\\s+$"))).size()); }

} // namespace

class TestUiLanguage final : public QObject {
    Q_OBJECT

private slots:
    void chosenFromTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("ja_JP") << "ja_JP" << int(UiLanguage::Japanese);
        QTest::newRow("ja") << "ja" << int(UiLanguage::Japanese);
        QTest::newRow("de_DE") << "de_DE" << int(UiLanguage::German);
        QTest::newRow("de_AT") << "de_AT" << int(UiLanguage::German);
        QTest::newRow("de_CH") << "de_CH" << int(UiLanguage::German);
        QTest::newRow("en_US") << "en_US" << int(UiLanguage::English);
        QTest::newRow("en_GB") << "en_GB" << int(UiLanguage::English);
        QTest::newRow("fr_FR") << "fr_FR" << int(UiLanguage::English);
        QTest::newRow("zh_CN") << "zh_CN" << int(UiLanguage::English);
        QTest::newRow("C") << "C" << int(UiLanguage::English);
    }
    void chosenFromTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, language);
        QCOMPARE(int(uiLanguageFor(QLocale(locale))), language);
    }

    void translatorsInstallAndGo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("save");   // the editor's own question
        QTest::addColumn<QString>("cancel"); // Qt's standard button
        QTest::newRow("English") << int(UiLanguage::English) << "Do you want to save the program?" << "Cancel";
        QTest::newRow("Japanese") << int(UiLanguage::Japanese) << "プログラムを保存しますか？" << "キャンセル";
        QTest::newRow("German") << int(UiLanguage::German) << "Möchtest du das Programm speichern?" << "Abbrechen";
    }
    void translatorsInstallAndGo()
    {
        QFETCH(int, language);
        QFETCH(QString, save);
        QFETCH(QString, cancel);
        const char *question = "Do you want to save the program?";
        {
            UiTranslators translators{UiLanguage(language)};
            if (UiLanguage(language) != UiLanguage::English) {
                QVERIFY(translators.programLoaded());
                QVERIFY2(translators.qtLoaded(), "Qt's translations (qt6-translations-l10n) are missing");
            }
            QCOMPARE(QCoreApplication::translate("kovra::EditorHooks", question), save);
            QDialogButtonBox box(QDialogButtonBox::Cancel);
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
        }
        // Gone with the object: English again.
        QCOMPARE(QCoreApplication::translate("kovra::EditorHooks", question), QString::fromLatin1(question));
    }

    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::newRow("Japanese") << QStringLiteral(KOVRA_TRANSLATIONS_DIR "/kovra_ja.ts") << "ja_JP";
        QTest::newRow("German") << QStringLiteral(KOVRA_TRANSLATIONS_DIR "/kovra_de.ts") << "de_DE";
    }
    void everyTextIsTranslated()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QString declared;
        const QList<Message> messages = readTs(file, &declared);
        QVERIFY2(!messages.isEmpty(), qPrintable(file));
        QCOMPARE(declared, language);
        for (const Message &m : messages) {
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                continue;   // no longer in the code (or not yet): lrelease leaves them out
            const QString where = m.context + QStringLiteral(" \"") + m.source + QLatin1Char('"');
            QVERIFY2(m.type.isEmpty(), qPrintable(where + QStringLiteral(" is unfinished")));
            QVERIFY2(!m.translation.isEmpty(), qPrintable(where + QStringLiteral(" has no translation")));
            QVERIFY2(placeMarkers(m.translation) == placeMarkers(m.source), qPrintable(where + QStringLiteral(": place markers")));
            // A caption with an access key keeps one; one without gets none.
            QVERIFY2(accessKeys(m.translation) == accessKeys(m.source), qPrintable(where + QStringLiteral(": access key")));
            // Spaces at the ends join pieces (a label and its value); they stay.
            // A trailing space may come in, as after "エラー：" in a Latin script.
            QVERIFY2(leadingSpaces(m.translation) == leadingSpaces(m.source),
                     qPrintable(where + QStringLiteral(": spaces at the start")));
            QVERIFY2(trailingSpaces(m.source).isEmpty() || trailingSpaces(m.translation) == trailingSpaces(m.source),
                     qPrintable(where + QStringLiteral(": spaces at the end")));
        }
    }

    void japaneseAccessKeysFollowTheWord()
    {
        // The Japanese habit: the word, then the key in brackets, "ファイル(&F)".
        QString declared;
        static const QRegularExpression habit(QStringLiteral("\\(&[A-Z0-9]\\)$"));
        for (const Message &m : readTs(QStringLiteral(KOVRA_TRANSLATIONS_DIR "/kovra_ja.ts"), &declared)) {
            if (m.type.isEmpty() && accessKeys(m.source) == 1)
                QVERIFY2(habit.match(m.translation).hasMatch(), qPrintable(m.translation));
        }
    }
};

QTEST_MAIN(TestUiLanguage)
#include "tst_uilanguage.moc"
