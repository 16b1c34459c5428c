/*
 * Checks how window sizes, dialog positions and grid layouts are remembered and restored. Window
 * sizes go to the user settings under the window's object name, as "WxH" or "MAX". Dialog
 * positions are kept only in the RuntimeContext's windowPositions text for the run. Grid layouts
 * are stored per key as entries of a field name, '&' and a width, each ended by '|'. init gives
 * every test a fresh temporary settings store and clears the positions, so no test sees another's
 * records.
 */
#include "context/runtimecontext.h"
#include "gui/common/fieldrole.h"
#include "gui/common/gridpersistence.h"
#include "gui/common/kasszeldialog.h"
#include "gui/common/windowpersistence.h"
#include "settings/settingkeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kasszel;

namespace {
// A grid model whose columns carry field names as the program's list models do.
class FieldModel : public QStandardItemModel {
  public:
    // Two rows and one column per field name, enough for a header to show and move sections.
    explicit FieldModel(const QStringList& fields)
        : QStandardItemModel(2, int(fields.size())), m_fields(fields)
    {
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Only the horizontal header answers kFieldNameRole; value() gives an empty string for a
        // section beyond the list.
        if (o == Qt::Horizontal && role == kFieldNameRole) {
            return m_fields.value(section);
        }
        return QStandardItemModel::headerData(section, o, role);
    }

  private:
    QStringList m_fields;
};

// Lists field names in the order the header shows them, left to right, by mapping each visual
// position to its logical column; hidden columns keep their place in the list.
QStringList visualOrder(const QTableView& view)
{
    QStringList out;
    for (int v = 0; v < view.horizontalHeader()->count(); ++v) {
        out << view.model()
                   ->headerData(view.horizontalHeader()->logicalIndex(v), Qt::Horizontal, kFieldNameRole)
                   .toString();
    }
    return out;
}
} // namespace

class TestWindowPersistence : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    RuntimeContext m_ctx;

    // Reads back what the code under test wrote, always in the user scope.
    QString stored(const QString& section, const QString& key)
    {
        return m_settings->ReadSetting(SettingScope::User, section, key);
    }

  private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<SettingsStore>(m_dir->path());
        // Must come after the new store is made, since the old store is destroyed when m_settings
        // is replaced.
        m_ctx.settings = m_settings.get();
        // windowPositions lives in the shared context, so it is emptied by hand.
        m_ctx.windowPositions.clear();
    }

    void sizeIsStoredAndRestoredPerWindowName()
    {
        QWidget w;
        w.setObjectName(QStringLiteral("FelhasznalokForm"));
        w.resize(700, 520);
        // The size is written as WIDTHxHEIGHT, and an entry starting with the window name is added
        // to the run's positions.
        SaveWindowSize(w, m_ctx);
        QCOMPARE(stored(settingkeys::kWindowSizes, QStringLiteral("FelhasznalokForm")),
                 QStringLiteral("700x520"));
        QVERIFY(m_ctx.windowPositions.startsWith(QStringLiteral("FelhasznalokForm=")));

        QWidget again;
        again.setObjectName(QStringLiteral("FelhasznalokForm"));
        again.resize(300, 300);
        // Only the object name links the two widgets; the stored size replaces the 300x300.
        RestoreWindowSize(again, m_ctx);
        QCOMPARE(again.size(), QSize(700, 520));
    }

    void defaultsBadRecordsAndMaximized()
    {
        QWidget main;
        main.setObjectName(QStringLiteral("MainForm"));
        main.resize(400, 300);
        // With nothing stored, the default given as third argument is used, limited by
        // BoundedToScreen.
        RestoreWindowSize(main, m_ctx, QStringLiteral("915x720"));
        // On a smaller screen the window is no larger than the screen holds.
        QCOMPARE(main.size(), BoundedToScreen(main, QSize(915, 720)));
        QVERIFY(main.width() >= 600 && main.height() >= 600);

        m_settings->WriteSetting(SettingScope::User, settingkeys::kWindowSizes, QStringLiteral("MainForm"),
                                 QStringLiteral("abc"));
        QWidget designed;
        designed.setObjectName(QStringLiteral("MainForm"));
        designed.resize(640, 480);
        // An unreadable record leaves the widget at its own 640x480; the default given is not
        // applied either.
        RestoreWindowSize(designed, m_ctx, QStringLiteral("915x720"));
        QCOMPARE(designed.size(), QSize(640, 480));

        m_settings->WriteSetting(SettingScope::User, settingkeys::kWindowSizes, QStringLiteral("MainForm"),
                                 QStringLiteral("MAX"));
        QWidget big;
        big.setObjectName(QStringLiteral("MainForm"));
        RestoreWindowSize(big, m_ctx);
        // MAX restores as maximized, and saving a maximized window writes MAX back instead of a
        // size.
        QVERIFY(big.windowState() & Qt::WindowMaximized);
        big.show();
        SaveWindowSize(big, m_ctx);
        QCOMPARE(stored(settingkeys::kWindowSizes, QStringLiteral("MainForm")), QStringLiteral("MAX"));
    }

    // A size left on a larger screen, or a place beyond this one, still shows the whole window.
    void storedSizeAndPlaceStayOnTheScreen()
    {
        m_settings->WriteSetting(SettingScope::User, settingkeys::kWindowSizes,
                                 QStringLiteral("FelhasznalokForm"), QStringLiteral("3000x2000"));
        // Position entries take the form Name=x,y and end with '|'.
        m_ctx.windowPositions = QStringLiteral("FelhasznalokForm=2500,1800|");
        KasszelDialog d(m_ctx, QStringLiteral("FelhasznalokForm"), KasszelDialog::Sizing::Resizable,
                        QString());
        d.setMinimumSize(300, 200);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Both the 3000x2000 size and the place at 2500,1800 must be pulled in so that the whole
        // frame fits the available area.
        QVERIFY(d.screen()->availableGeometry().contains(d.frameGeometry()));
        QVERIFY(d.width() > 300 && d.height() > 200);
        d.reject();
    }

    void dialogReopensWhereItWasDuringTheRun()
    {
        QPoint left;
        {
            // The scope destroys the first dialog, so only m_ctx can carry its place over to the
            // second.
            KasszelDialog d(m_ctx, QStringLiteral("BejelentkezesForm"), KasszelDialog::Sizing::Fixed,
                            QString());
            d.resize(300, 200);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.move(123, 145);
            left = d.pos();
            d.reject();
        }
        // Rejecting is enough for the position to be recorded.
        QVERIFY(m_ctx.windowPositions.contains(QStringLiteral("BejelentkezesForm=")));
        KasszelDialog again(m_ctx, QStringLiteral("BejelentkezesForm"), KasszelDialog::Sizing::Fixed,
                            QString());
        again.resize(300, 200);
        again.show();
        // The same object name and context reopen the fixed dialog at the position it was moved
        // to.
        QCOMPARE(again.pos(), left);
        again.reject();
        // Nothing about dialogs goes to the settings store.
        QVERIFY(stored(settingkeys::kWindowSizes, QStringLiteral("BejelentkezesForm")).isEmpty());
    }

    // Closing a dialog gives the focus back to the field of the window that opened it, even
    // when the window manager activated nothing after a message box shown just before.
    void closingGivesTheFocusBackToTheOpener()
    {
        QWidget opener;
        auto* layout = new QVBoxLayout(&opener);
        auto* first = new QLineEdit(&opener);
        auto* chooser = new QLineEdit(&opener);
        layout->addWidget(first);
        layout->addWidget(chooser);
        opener.show();
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        chooser->setFocus();

        bool ran = false;
        // A zero-delay timer runs once exec has started the dialog's event loop; if no
        // KasszelDialog is modal by then, it returns and ran stays false.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<KasszelDialog*>(QApplication::activeModalWidget());
            if (!d) {
                return;
            }
            ran = true;
            // What a message box closing under some window managers leaves behind.
            chooser->clearFocus();
            // Focus ends up on neither the field nor the window, so nothing in the window still
            // holds it when the dialog closes.
            opener.setFocus();
            opener.clearFocus();
            d->accept();
        });
        KasszelDialog d(m_ctx, QStringLiteral("KasszelZarasForm"), KasszelDialog::Sizing::Fixed, QString(),
                        &opener);
        // exec blocks until the timer's accept ends the loop.
        d.exec();
        QVERIFY(ran);
        // Activation comes back asynchronously from the window system, so QTRY polls for it.
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
        // The focus must land on chooser, the field that had it before the dialog, not on the
        // first field.
        QCOMPARE(QApplication::focusWidget(), chooser);
    }

    void resizableDialogKeepsItsSize()
    {
        {
            KasszelDialog d(m_ctx, QStringLiteral("FelhasznalokForm"), KasszelDialog::Sizing::Resizable,
                            QString());
            d.show();
            d.resize(777, 555);
            // Closing writes the size of a resizable dialog to the settings store, unlike the
            // fixed dialog in the test above.
            d.accept();
        }
        QCOMPARE(stored(settingkeys::kWindowSizes, QStringLiteral("FelhasznalokForm")),
                 QStringLiteral("777x555"));
        KasszelDialog again(m_ctx, QStringLiteral("FelhasznalokForm"), KasszelDialog::Sizing::Resizable,
                            QString());
        again.show();
        QCOMPARE(again.size(), QSize(777, 555));
        again.reject();
    }

    void centresOverTheGivenWindow()
    {
        QWidget over;
        over.setGeometry(100, 100, 800, 600);
        over.show();
        QVERIFY(QTest::qWaitForWindowExposed(&over));
        QWidget box;
        box.resize(200, 100);
        CenterWindow(box, &over);
        // Frame geometries are compared, so title bar and borders count in the centring.
        QCOMPARE(box.frameGeometry().center(), over.frameGeometry().center());
    }

    void gridLayoutRoundTripsOrderAndWidths()
    {
        FieldModel model({QStringLiteral("ID"), QStringLiteral("LOGINNAME"), QStringLiteral("FULLNAME")});
        const QString key = QStringLiteral("Felhasználói fiókok karbantartása");
        {
            QTableView view;
            view.setModel(&model);
            // The ID column is hidden before saving and must not appear in the record.
            view.setColumnHidden(0, true);
            // Logical column 2 moves from visual 2 to visual 1; the widths below are set by
            // logical index.
            view.horizontalHeader()->moveSection(2, 1); // FULLNAME before LOGINNAME
            view.horizontalHeader()->resizeSection(2, 300);
            view.horizontalHeader()->resizeSection(1, 120);
            SaveGridLayout(view, key, *m_settings);
        }
        const QString record = stored(settingkeys::kGridLayouts, key);
        QVERIFY2(record.startsWith(QStringLiteral("FULLNAME&")), qPrintable(record));
        // Two '|' mean two entries, FULLNAME and LOGINNAME.
        QCOMPARE(record.count(QLatin1Char('|')), 2); // the hidden ID is not remembered

        QTableView view;
        view.setModel(&model);
        view.setColumnHidden(0, true);
        // The saved fields come first in saved order; the hidden ID, absent from the record, ends
        // up last.
        RestoreGridLayout(view, key, *m_settings);
        QCOMPARE(visualOrder(view), (QStringList{QStringLiteral("FULLNAME"), QStringLiteral("LOGINNAME"),
                                                 QStringLiteral("ID")}));
        // Widths are kept in widths of the digit 0, as the C&12 entry in the next test shows, so a
        // restored width may miss by up to one digit.
        QVERIFY(qAbs(view.horizontalHeader()->sectionSize(2) - 300) <=
                view.fontMetrics().horizontalAdvance('0'));
        QVERIFY(qAbs(view.horizontalHeader()->sectionSize(1) - 120) <=
                view.fontMetrics().horizontalAdvance('0'));
    }

    void gridLayoutSkipsVanishedFields()
    {
        FieldModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        m_settings->WriteSetting(SettingScope::User, settingkeys::kGridLayouts, QStringLiteral("k"),
                                 QStringLiteral("GONE&5|A&x|C&12|"));
        QTableView view;
        view.setModel(&model);
        // Taken before restoring, to show that A's width is left untouched.
        const int widthOfA = view.horizontalHeader()->sectionSize(0);
        RestoreGridLayout(view, QStringLiteral("k"), *m_settings);
        // Positions count the vanished entry: A goes to 1, not 0; its bad width is ignored.
        QCOMPARE(visualOrder(view),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
        QCOMPARE(view.horizontalHeader()->sectionSize(0), widthOfA);
        // C&12 means twelve widths of '0', compared here with a tolerance of 10 pixels.
        const int twelveChars = 12 * view.fontMetrics().horizontalAdvance(QLatin1Char('0'));
        QVERIFY(qAbs(view.horizontalHeader()->sectionSize(2) - twelveChars) <= 10);
    }

    void gridFontFollowsTheSize()
    {
        QTableView view;
        // At size 10 the cells and header share the point size, the header is not bold, and the
        // default row height is the font's line height plus 6.
        ApplyGridFont(view, 10);
        QCOMPARE(view.font().pointSize(), 10);
        QCOMPARE(view.horizontalHeader()->font().pointSize(), 10);
        QCOMPARE(view.font().family(), view.horizontalHeader()->font().family());
        QVERIFY(!view.horizontalHeader()->font().bold());
        const int rowAt10 = view.verticalHeader()->defaultSectionSize();
        QCOMPARE(rowAt10, QFontMetrics(view.font()).height() + 6);

        // At 8 the header stays at 9 points and rows get 20 percent more: a 13-pixel line height,
        // for example, gives (13 + 6) * 120 / 100 = 22 after integer division.
        ApplyGridFont(view, 8);
        QCOMPARE(view.font().pointSize(), 8);
        QCOMPARE(view.horizontalHeader()->font().pointSize(), 9);
        QCOMPARE(view.verticalHeader()->defaultSectionSize(),
                 (QFontMetrics(view.font()).height() + 6) * 120 / 100);
    }
};

QTEST_MAIN(TestWindowPersistence)
#include "tst_windowpersistence.moc"
