// The shared input fields of the editors and filter dialogs: master-data lookups and amounts.
#include "gui/common/amountedit.h"
#include "gui/common/lookupedit.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kasszel;

// Qt Test cases for LookupEdit and AmountEdit; the rows of each _data slot feed the test slot of
// the same name, one run per row.
class TestInputFields : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void lookupTyping_data();
    void lookupTyping();
    void lookupKeepsUnknownText();
    void lookupEnterTakesTheMatch_data();
    void lookupEnterTakesTheMatch();
    void amountShowsRegisterFormat_data();
    void amountShowsRegisterFormat();
    void amountTyping_data();
    void amountTyping();
    void rateRefusesMinusAndMaximum();

  private:
    // Kept as a member so it lives through every test; the expected texts below use its
    // separators, a space between thousands and a comma before decimals.
    test::HungarianLocale m_locale;
};

void TestInputFields::lookupTyping_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("popupOpen");

    // Rows: the mode setting's text, the keys typed, the text expected afterwards and whether the
    // completion list should be open. With "k", both names beginning with K qualify, so AUTO+POPUP
    // opens a list and the typed "k" is left as it is.
    QTest::addRow("AUTO+POPUP opens the list on the first key") << "AUTO+POPUP"
                                                                << "k"
                                                                << "k" << true;
    QTest::addRow("AUTO fills the rest of the name") << "AUTO"
                                                     << "kov"
                                                     << "Kovács Béla" << false;
    // A setting text that is not known is read as AUTO, so "nagy" is completed to its single match
    // "Nagy Éva".
    QTest::addRow("an unknown value behaves as AUTO") << "valami"
                                                      << "nagy"
                                                      << "Nagy Éva" << false;
    QTest::addRow("OFF leaves the typing alone") << "OFF"
                                                 << "kov"
                                                 << "kov" << false;
}

void TestInputFields::lookupTyping()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(QString, expectedText);
    QFETCH(bool, popupOpen);

    LookupEdit edit;
    edit.setEntries({QStringLiteral("Kovács Béla"), QStringLiteral("Kis Anna"), QStringLiteral("Nagy Éva")});
    edit.setMode(LookupModeFromSetting(setting));
    edit.show();
    // Key clicks need a shown, focused widget; waiting for exposure keeps the first keys from
    // being lost.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    // The spy is made after setup, so only the typed keys can fill it.
    QSignalSpy edited(&edit, &LookupEdit::textEdited);

    QTest::keyClicks(&edit, typed);

    QCOMPARE(edit.text(), expectedText);
    // Whether or not the text was completed, typing must report an edit.
    QVERIFY(!edited.isEmpty());
    // popup() is checked for null before isVisible is called on it.
    const bool open = edit.typingCompleter()->popup() && edit.typingCompleter()->popup()->isVisible();
    QCOMPARE(open, popupOpen);
    if (popupOpen) {
        // The list holds the names starting with what was typed, in either letter case.
        QCOMPARE(edit.typingCompleter()->completionCount(), 2);
    }
}

void TestInputFields::lookupKeepsUnknownText()
{
    LookupEdit edit;
    edit.setEntries({QStringLiteral("Kovács Béla")});
    // Text that matches no entry is kept as typed, neither cleared nor replaced.
    edit.setText(QStringLiteral("Új partner"));
    QCOMPARE(edit.text(), QStringLiteral("Új partner"));
    // A list reloaded under the field keeps what was typed.
    edit.setEntries({QStringLiteral("Kovács Béla"), QStringLiteral("Új partner 2")});
    QCOMPARE(edit.text(), QStringLiteral("Új partner"));
    // An empty text is accepted too and stays empty.
    edit.setText(QString());
    QCOMPARE(edit.text(), QString());
}

void TestInputFields::lookupEnterTakesTheMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("shown");

    // Rows: typed text, Down presses in the open list and the text expected after Enter. "napi"
    // leaves one candidate, taken without any highlight; "bej" leaves two, in entry order.
    QTest::addRow("the only match") << "napi" << 0 << "Napi bevétel";
    QTest::addRow("the highlighted match") << "bej" << 1 << "Bejövő számla kiegy.";
    QTest::addRow("the second highlighted") << "bej" << 2 << "Bejövő pénz";
    QTest::addRow("several, none highlighted") << "bej" << 0 << "bej";
}

// With the list open (AUTO+POPUP), Enter takes the highlighted name or the only one listed
// and closes the list; whatever the field ends up showing is what it reports as edited.
void TestInputFields::lookupEnterTakesTheMatch()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, shown);

    LookupEdit edit;
    edit.setEntries({QStringLiteral("Bejövő számla kiegy."), QStringLiteral("Bejövő pénz"),
                     QStringLiteral("Napi bevétel"), QStringLiteral("Posta")});
    edit.setMode(LookupMode::AutoPopup);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QSignalSpy edited(&edit, &LookupEdit::textEdited);
    QTest::keyClicks(&edit, typed);
    QAbstractItemView* list = edit.typingCompleter()->popup();
    QVERIFY(list->isVisible());
    for (int i = 0; i < downs; ++i) {
        // The keys go to the list widget itself; each Down moves the highlight one row.
        QTest::keyClick(list, Qt::Key_Down);
    }
    QTest::keyClick(list, Qt::Key_Return);

    QCOMPARE(edit.text(), shown);
    QVERIFY(!list->isVisible());
    QVERIFY(edit.hasFocus());
    // The last textEdited argument must equal the final text, so listeners see the chosen name and
    // not only the typed prefix.
    QCOMPARE(edited.last().first().toString(), shown);
}

void TestInputFields::amountShowsRegisterFormat_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("shown");

    // Values are in ten-thousandths: 12345670000 units is 1234567 whole, shown with spaced
    // thousands and no decimals.
    QTest::addRow("forint") << 0 << "Ft" << qint64(12345670000) << "1 234 567 Ft";
    QTest::addRow("euro with cents") << 2 << "EUR" << qint64(12345000) << "1 234,50 EUR";
    // -12345 units is -1.2345; at two decimals it shows as -1,23, with the minus kept.
    QTest::addRow("rounded half away to the decimals") << 2 << "EUR" << qint64(-12345) << "-1,23 EUR";
    QTest::addRow("zero") << 0 << "Ft" << qint64(0) << "0 Ft";
    // An empty currency drops the suffix; 3925000 units is 392.5, padded to four decimals.
    QTest::addRow("no currency") << 4 << "" << qint64(3925000) << "392,5000";
}

void TestInputFields::amountShowsRegisterFormat()
{
    QFETCH(int, decimals);
    QFETCH(QString, currency);
    QFETCH(qint64, units);
    QFETCH(QString, shown);

    AmountEdit edit;
    edit.setDecimals(decimals);
    edit.setCurrency(currency);
    edit.setValue(Money::fromUnits(units));
    QCOMPARE(edit.text(), shown);
}

void TestInputFields::amountTyping_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("shownAfter");

    // Rows: the field's decimals, the keys typed, the value expected while typing (in
    // ten-thousandths) and the text once focus has left.
    QTest::addRow("whole forints") << 0 << "1231" << qint64(12310000) << "1 231 Ft";
    // A separator is read as one whatever the field's decimals: without decimals the amount is
    // rounded half away, never are the digits after it moved into the whole part.
    for (const char* typed : {"1234,50", "1234,5", "1234.5"}) {
        // 1234.5 rounded half away to no decimals is 1235, that is 12350000 units.
        QTest::addRow("%s without decimals", typed) << 0 << typed << qint64(12350000) << "1 235 Ft";
        QTest::addRow("%s with two decimals", typed) << 2 << typed << qint64(12345000) << "1 234,50 Ft";
    }
    QTest::addRow("1 234 without decimals") << 0 << "1 234" << qint64(12340000) << "1 234 Ft";
    QTest::addRow("1 234 with two decimals") << 2 << "1 234" << qint64(12340000) << "1 234,00 Ft";
    QTest::addRow("below half rounds down") << 0 << "1234,49" << qint64(12340000) << "1 234 Ft";
    QTest::addRow("decimal point as typed on the keypad") << 2 << "12.75" << qint64(127500) << "12,75 Ft";
    // 1,235 rounds to 1,24 at two decimals, so the value is 12400 units.
    QTest::addRow("a third decimal is rounded") << 2 << "1,235" << qint64(12400) << "1,24 Ft";
    // The sixth key is refused, leaving 1,2345, which rounds to 1,23, that is 12300 units.
    QTest::addRow("a fifth decimal refused") << 2 << "1,23456" << qint64(12300) << "1,23 Ft";
    // The letter is dropped and the digits join: 1a2 becomes 12.
    QTest::addRow("letters refused") << 0 << "1a2" << qint64(120000) << "12 Ft";
    QTest::addRow("negative kept for the editor's check") << 0 << "-50" << qint64(-500000) << "-50 Ft";
    QTest::addRow("empty is zero") << 0 << "" << qint64(0) << "0 Ft";
}

void TestInputFields::amountTyping()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(qint64, units);
    QFETCH(QString, shownAfter);

    QWidget window;
    // A second field sits in the same window so focus can be moved away, which brings in the
    // display format checked at the end.
    auto* edit = new AmountEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setDecimals(decimals);
    edit->setCurrency(QStringLiteral("Ft"));
    // A starting value of 7 gives a known selection to check and then clear.
    edit->setValue(Money::fromWhole(7));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // Editing starts from the plain number, selected, so typing replaces it.
    QCOMPARE(edit->selectedText(), decimals ? QStringLiteral("7,00") : QStringLiteral("7"));
    QSignalSpy edited(edit, &AmountEdit::valueEdited);

    // Backspace removes the selected starting number, so the typed keys begin from an empty field.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    // The value is already updated while focus is still in the field.
    QCOMPARE(edit->value(), Money::fromUnits(units));
    QVERIFY(!edited.isEmpty());

    // Leaving the field turns the plain number into the grouped text with its suffix; the value
    // must survive that change.
    other->setFocus();
    QCOMPARE(edit->text(), shownAfter);
    QCOMPARE(edit->value(), Money::fromUnits(units));
}

void TestInputFields::rateRefusesMinusAndMaximum()
{
    AmountEdit rate;
    rate.setDecimals(4);
    rate.setNegativeAllowed(false);
    rate.setMaximum(Money::fromWhole(999999));
    rate.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rate));
    rate.setFocus();
    // The minus is refused and so is the fifth decimal, leaving 392,5123, that is 3925123 units.
    QTest::keyClicks(&rate, QStringLiteral("-392,51234"));
    QCOMPARE(rate.value(), Money::fromUnits(3925123));
    rate.selectAll();
    // The whole text is typed over: a seventh digit would make 1000000, above the maximum, so it
    // is refused and the value stays 100000.
    QTest::keyClicks(&rate, QStringLiteral("1000000"));
    QCOMPARE(rate.value(), Money::fromWhole(100000));
}

QTEST_MAIN(TestInputFields)
#include "tst_inputfields.moc"
