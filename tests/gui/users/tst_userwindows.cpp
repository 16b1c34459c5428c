#include "../modalhelper.h"
#include "../windowlookup.h"
#include "gui/users/accounteditwindow.h"
#include "gui/users/userlistwindow.h"
#include "settings/settingkeys.h"
#include "systemfixture.h"
#include "users/accounteditor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace kasszel;

namespace {
QString currentFullName(const ListWindow& w)
{
    return w.model()->valueAt(w.grid()->currentIndex().row(), 2).toString();
}
} // namespace

class TestUserWindows : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::SystemFixture> m_fx;
    int m_kata = 0;
    int m_bela = 0;

  private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<test::SystemFixture>(DbEngine::Sqlite);
        m_kata = m_fx->addUser(QStringLiteral("kata"), QStringLiteral("Kiss Kata"), QStringLiteral("titok"));
        m_bela = m_fx->addUser(QStringLiteral("bela"), QStringLiteral("Nagy Béla"));
    }
    void cleanup() { m_fx.reset(); }

    void sortsByColumnTitleAndSearchesAsYouType()
    {
        UserListWindow w(m_fx->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(test::ListColumnTexts(w, 2), (QStringList{"Kiss Kata", "Nagy Béla", "Rendszergazda"}));
        QVERIFY(w.grid()->isColumnHidden(0));

        QHeaderView* header = w.grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(test::ListColumnTexts(w, 1), (QStringList{"bela", "kata", "Rendszergazda"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(test::ListColumnTexts(w, 1), (QStringList{"Rendszergazda", "kata", "bela"}));

        // Typing in the full-name column searches there, re-sorting by it.
        w.grid()->setFocus();
        w.grid()->setCurrentIndex(w.model()->index(0, 2));
        QTest::keyClick(w.grid(), Qt::Key_N);
        QCOMPARE(w.searchBox()->text(), QStringLiteral("n"));
        QVERIFY(w.searchBox()->hasFocus());
        QCOMPARE(w.searchLabel(), QStringLiteral("(Keresés Teljes név szerint.)"));
        QCOMPARE(w.sort().column(), QStringLiteral("fullname"));
        QCOMPARE(currentFullName(w), QStringLiteral("Nagy Béla"));
        QTest::keyClicks(w.searchBox(), QStringLiteral("agy X"));
        QCOMPARE(currentFullName(w), QStringLiteral("Nagy Béla")); // no match: the cursor stays
        // Esc in the box only leaves it; the window stays open.
        QTest::keyClick(w.searchBox(), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QVERIFY(w.grid()->hasFocus());
        QCOMPARE(w.searchLabel(),
                 QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"));
        QTest::keyClick(w.grid(), Qt::Key_End);
        QCOMPARE(currentFullName(w), QStringLiteral("Rendszergazda"));
        QTest::keyClick(w.grid(), Qt::Key_Home);
        QCOMPARE(currentFullName(w), QStringLiteral("Kiss Kata"));
        w.reject();
        QVERIFY(!m_fx->settings()
                     .ReadSetting(SettingScope::User, settingkeys::kGridLayouts,
                                  QStringLiteral("Felhasználói fiókok karbantartása"))
                     .isEmpty());
    }

    // On its first opening the list shows its whole search hint and all its columns, with no
    // side scroll bar, also on a screen scaled to 200 %.
    void firstOpeningShowsTheWholeHintAndEveryColumn()
    {
        UserListWindow w(m_fx->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        auto* hint = w.findChild<QLabel*>(QStringLiteral("KeresesInfoLabel"));
        QVERIFY(hint);
        QVERIFY2(hint->width() >= hint->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(hint->width()).arg(hint->sizeHint().width())));
        QVERIFY(!w.grid()->horizontalScrollBar()->isVisible());
        w.resize(100, w.height());
        QVERIFY(hint->width() >= hint->sizeHint().width());
        w.reject();
    }

    void refreshKeepsTheRecordAndDeleteAsks()
    {
        UserListWindow w(m_fx->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(m_bela), 2));
        m_fx->addUser(QStringLiteral("anna"), QStringLiteral("Ábel Anna"));
        QTest::keyClick(w.grid(), Qt::Key_F5);
        QCOMPARE(w.model()->rowCount(), 4);
        QCOMPARE(w.currentId(), m_bela);
        QCOMPARE(w.grid()->currentIndex().column(), 2);

        ScriptedMessages& messages = m_fx->messages();
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(1), 2));
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(messages.texts(), QStringList{accountlistmessages::adminNotDeletable});

        messages.clear();
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(m_kata), 1));
        messages.queueAnswer(MessageInterface::Answer::No);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.model()->rowCount(), 4);
        QCOMPARE(messages.messages().last().defaultAnswer, MessageInterface::Answer::No);
        messages.queueAnswer(MessageInterface::Answer::Yes);
        QTest::keyClick(w.grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->rowOfId(m_kata), -1);
    }

    void permissionEditorOnlyWhenItExists()
    {
        {
            UserListWindow w(m_fx->ctx());
            w.show();
            QPushButton* rights = test::ButtonWithCaption(w, QStringLiteral("Jogosultság"));
            QVERIFY(rights);
            QVERIFY(!rights->isEnabled());
            QVERIFY(rights->toolTip().contains(QStringLiteral("nem érhető el")));
        }
        QList<QPair<int, QString>> opened;
        UserListWindow w(m_fx->ctx(), [&](QWidget*, RuntimeContext&, int id, const QString& name) {
            opened.append({id, name});
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(m_bela), 1));
        QTest::keyClick(w.grid(), Qt::Key_J, Qt::AltModifier);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].first, m_bela);
        QCOMPARE(opened[0].second, QStringLiteral("Nagy Béla"));
        w.grid()->setCurrentIndex(w.model()->index(w.model()->rowOfId(1), 1));
        QTest::keyClick(w.grid(), Qt::Key_J, Qt::AltModifier);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(m_fx->messages().lastText(), accountlistmessages::adminRightsFixed);
    }

    void insertOpensTheEditorAndTheListFollowsTheNewRecord()
    {
        UserListWindow w(m_fx->ctx());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool seen = false;
        QString caption;
        bool rightOffered = false;
        bool active = false;
        test::WhenModal<AccountEditWindow>(
            [&](AccountEditWindow* e) {
                active = QTest::qWaitForWindowActive(e);
                caption = e->windowTitle();
                rightOffered = e->passwordRightBox()->isVisible() && e->passwordRightBox()->isChecked();
                QTest::keyClicks(e->loginBox(), QStringLiteral("zoli"));
                QTest::keyClicks(e->fullNameBox(), QStringLiteral("Zold Zoltan"));
                QTest::keyClicks(e->passwordBox(), QStringLiteral("jelszo"));
                QTest::keyClicks(e->repeatBox(), QStringLiteral("jelszo"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            },
            &seen);
        QTest::keyClick(w.grid(), Qt::Key_Insert);
        QVERIFY(seen);
        QCOMPARE(caption, QStringLiteral("Új felhasználói fiók rögzítése"));
        QVERIFY(rightOffered);
        QVERIFY(active);
        QVERIFY2(m_fx->messages().messages().isEmpty(), qPrintable(m_fx->messages().texts().join('|')));
        QCOMPARE(w.model()->rowCount(), 4);
        QCOMPARE(currentFullName(w), QStringLiteral("Zold Zoltan"));
        QVERIFY(w.grid()->isEnabled());
    }

    void editorStopsAtTheFirstFailedCheckAndFocusesItsField()
    {
        AccountEditWindow e(m_fx->ctx());
        QVERIFY(e.load(0));
        e.show();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        ScriptedMessages& messages = m_fx->messages();
        QTest::keyClicks(e.fullNameBox(), QStringLiteral("Valaki"));
        e.saveButton()->click();
        QCOMPARE(messages.lastText(), accountmessages::loginEmpty);
        QVERIFY(e.loginBox()->hasFocus());
        QTest::keyClicks(e.loginBox(), QStringLiteral("valaki"));
        QTest::keyClicks(e.passwordBox(), QStringLiteral("Abc"));
        QTest::keyClicks(e.repeatBox(), QStringLiteral("abc"));
        e.saveButton()->click();
        QCOMPARE(messages.lastText(), accountmessages::passwordsDiffer);
        QVERIFY(e.repeatBox()->hasFocus());
        QVERIFY(e.isVisible());
        QCOMPARE(m_fx->db().scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), 3);
    }

    void ownAccountOffersOnlyThePassword()
    {
        m_fx->loginAs(m_kata);
        AccountEditWindow e(m_fx->ctx());
        QVERIFY(e.load(m_kata));
        e.show();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QCOMPARE(e.windowTitle(), QStringLiteral("Felhasználói fiók módosítása"));
        QVERIFY(!e.loginBox()->isEnabled());
        QVERIFY(!e.fullNameBox()->isEnabled());
        QVERIFY(!e.passwordRightBox()->isVisible());
        QVERIFY(e.passwordBox()->text().isEmpty()); // stored passwords are never shown
        QVERIFY(e.passwordBox()->hasFocus());
        e.reject();

        // Someone else's account is not his to open.
        AccountEditWindow other(m_fx->ctx());
        QVERIFY(!other.load(m_bela));
    }
};

QTEST_MAIN(TestUserWindows)
#include "tst_userwindows.moc"
