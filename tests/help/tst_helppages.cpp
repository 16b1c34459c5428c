/*
 * Checks the HTML help pages against the program's C++ sources. A small scanner pulls every string
 * literal out of the sources. Each literal is turned into a caption the way a window shows it.
 * Each page's quoted captions must match a caption from the sources mapped to that page in
 * pageSources. Its quoted messages must be found among the literals of everything under src, which
 * initTestCase collects before the per-page rows run. A second test checks that links, anchors and
 * reachability from index.htm hold, and a third runs the helpers on an inline source and page.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

// The help pages quote the windows' captions as <span class="ui">…</span> and their messages as
// <span class="msg">…</span> ("…" standing for the varying part of a message). Every quoted
// caption must be a text of the page's own window, every message a text of the program, so a
// renamed button or a reworded message shows up here.
namespace {

// Every path in the test is built from this root, the parent of the tests' source directory. The
// build must define the macro as a string literal, or the adjacent-literal join does not compile.
const QString kSourceRoot = QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/..");

// The sources of the window (or windows) each page describes, relative to the source root.
// The guides walk through many windows and take their captions from all of them.
const QStringList kEveryWindow{QStringLiteral("src/gui"),
                               QStringLiteral("src/core/settings"),
                               QStringLiteral("src/core/settingspages"),
                               QStringLiteral("src/core/mainscreen"),
                               QStringLiteral("src/core/companies"),
                               QStringLiteral("src/core/users/permissioncodes.cpp"),
                               QStringLiteral("src/core/cashbook/vouchereditor.cpp"),
                               QStringLiteral("src/core/masterdata/masterlist.cpp")};
// Keys are bare file names as helpPages() returns them. An entry naming a directory brings in
// every .cpp and .h under it. An entry naming a .cpp also brings in its header when one exists
// (see sourceFiles). The map is built once, on the first call.
const QHash<QString, QStringList>& pageSources()
{
    static const QHash<QString, QStringList> map{
        {"index.htm", kEveryWindow},
        {"elso_nap.htm", kEveryWindow},
        {"halozat.htm", kEveryWindow},
        {"altalanos_kezeles.htm",
         {"src/gui", "src/gui/cashbook/journalfilterdialog.cpp", "src/gui/common/periodmenu.cpp",
          "src/core/common/periodcodes.cpp", "src/core/common/calendarnames.cpp",
          "src/core/cashbook/journalcriteria.cpp", "src/gui/summaries/summarywindow.cpp"}},
        {"fokepernyo.htm",
         {"src/gui/mainwindow/mainwindow.cpp", "src/gui/mainwindow/windowcatalog.cpp",
          "src/core/mainscreen/mainactions.cpp", "src/core/mainscreen/mainscreen.cpp",
          "src/core/mainscreen/versionmenu.cpp", "src/gui/mainwindow/backgroundview.cpp"}},
        {"bejelentkezes.htm",
         {"src/gui/users/loginwindow.cpp", "src/gui/mainwindow/splashwindow.cpp", "src/core/users/login.cpp",
          "src/core/companies/companychoice.cpp"}},
        {"nevjegy.htm", {"src/gui/mainwindow/aboutwindow.cpp", "src/core/mainscreen/datasourcechange.cpp"}},
        {"felhasznalok.htm", {"src/gui/users/userlistwindow.cpp", "src/gui/common/listwindow.cpp"}},
        {"felhasznalok_rogzites.htm",
         {"src/gui/users/accounteditwindow.cpp", "src/core/users/accounteditor.cpp"}},
        {"felhasznalok_jogosultsag.htm",
         {"src/gui/users/permissioneditorwindow.cpp", "src/core/users/permissioncodes.cpp",
          "src/core/users/permissioneditor.cpp", "src/gui/users/userlistwindow.cpp"}},
        {"cegek.htm",
         {"src/gui/companies/companylistwindow.cpp", "src/gui/companies/backupfiledialogs.cpp",
          "src/gui/common/listwindow.cpp", "src/core/companies/companylist.cpp"}},
        {"cegek_rogzites.htm",
         {"src/gui/companies/companyeditwindow.cpp", "src/core/companies/companyeditor.cpp",
          "src/gui/companies/companylistwindow.cpp"}},
        {"kasszel_rogzites.htm",
         {"src/gui/cashbook/voucherwindow.cpp", "src/gui/cashbook/voucherlayout.cpp",
          "src/core/cashbook/vouchereditor.cpp"}},
        {"kasszel.htm",
         {"src/gui/cashbook/journalwindow.cpp", "src/gui/cashbook/journalwindowlayout.cpp",
          "src/gui/cashbook/journalwindowactions.cpp", "src/gui/cashbook/journalgridmodel.cpp",
          "src/gui/common/listwindow.cpp", "src/core/cashbook/journalfields.cpp",
          "src/core/cashbook/voucherimport.cpp", "src/gui/mainwindow/mainwindow.cpp",
          "src/core/cashbook/journalmodel.cpp"}},
        {"kasszel_zaras.htm", {"src/gui/cashbook/closingwindow.cpp"}},
        {"tortenet.htm",
         {"src/gui/cashbook/historywindow.cpp", "src/gui/cashbook/historyfilterdialog.cpp",
          "src/gui/cashbook/journalwindow.cpp", "src/gui/cashbook/journalwindowlayout.cpp",
          "src/gui/cashbook/journalwindowactions.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/core/users/permissioncodes.cpp"}},
        {"torzsadatok.htm",
         {"src/gui/masterdata/masterdatawindow.cpp", "src/core/masterdata/masterlist.cpp",
          "src/gui/common/listwindow.cpp"}},
        {"torzsadat_penztarak.htm",
         {"src/gui/masterdata", "src/core/masterdata/masterlist.cpp", "src/gui/mainwindow/mainwindow.cpp"}},
        {"torzsadat_arfolyam.htm",
         {"src/gui/masterdata", "src/core/masterdata/masterlist.cpp", "src/gui/cashbook/voucherlayout.cpp"}},
        {"torzsadat_partnerek.htm", {"src/gui/masterdata", "src/core/masterdata/masterlist.cpp"}},
        {"torzsadat_jogcimek.htm", {"src/gui/masterdata", "src/core/masterdata/masterlist.cpp"}},
        {"torzsadat_szovegtorzs.htm", {"src/gui/masterdata", "src/core/masterdata/masterlist.cpp"}},
        {"torzsadat_import.htm",
         {"src/gui/import/masterimportwindow.cpp", "src/gui/import/importwizard.cpp",
          "src/core/masterdata/masterimport.cpp", "src/gui/masterdata/masterdatawindow.cpp",
          "src/core/masterdata/masterlist.cpp"}},
        {"adatimport.htm",
         {"src/gui/import/voucherimportwindow.cpp", "src/gui/import/importwizard.cpp",
          "src/gui/import/voucherpreviewmodel.cpp", "src/core/cashbook/voucherimport.cpp",
          "src/gui/cashbook/journalwindow.cpp", "src/gui/cashbook/journalwindowlayout.cpp",
          "src/gui/cashbook/journalwindowactions.cpp"}},
        {"nyomtatasielokep.htm", {"src/gui/print/previewwindow.cpp"}},
        {"nyomtatasielokep_beallitasok.htm",
         {"src/gui/print/printersettingsdialog.cpp", "src/gui/print/previewwindow.cpp",
          "src/print/output/printersettingsform.cpp"}},
        {"kasszel_nyomtatas.htm",
         {"src/gui/print/voucherprintdialog.cpp", "src/gui/cashbook/journalwindow.cpp",
          "src/gui/cashbook/journalwindowlayout.cpp", "src/gui/cashbook/journalwindowactions.cpp"}},
        {"penztarjelentes.htm",
         {"src/gui/print/cashreportdialog.cpp", "src/gui/print/denominationmodel.cpp",
          "src/print/cashreport/cashreport.cpp", "src/gui/cashbook/journalwindow.cpp",
          "src/gui/cashbook/journalwindowlayout.cpp", "src/gui/cashbook/journalwindowactions.cpp"}},
        {"bizonylatlista_nyomtatas.htm",
         {"src/gui/print/voucherlistdialog.cpp", "src/gui/cashbook/journalwindow.cpp",
          "src/gui/cashbook/journalwindowlayout.cpp", "src/gui/cashbook/journalwindowactions.cpp"}},
        {"egyenleg.htm",
         {"src/gui/summaries/balancewindow.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/gui/summaries/summaryfooter.cpp", "src/gui/summaries/registerfilterdialog.cpp",
          "src/core/summaries/balanceoverview.cpp", "src/gui/mainwindow/mainwindow.cpp",
          "src/core/mainscreen/mainactions.cpp", "src/gui/common/checklistgroup.cpp"}},
        {"egyenleg_nyomtatas.htm",
         {"src/gui/summaries/summaryprintdialog.cpp", "src/gui/summaries/listprintchoices.cpp",
          "src/gui/common/confirmbuttons.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/gui/summaries/balancewindow.cpp"}},
        {"kimutforgalom.htm",
         {"src/gui/summaries/turnoverwindow.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/gui/summaries/summaryfooter.cpp", "src/gui/summaries/turnoverfilterdialog.cpp",
          "src/core/summaries/turnoversummary.cpp", "src/gui/common/vouchertextfields.cpp",
          "src/gui/common/checklistgroup.cpp", "src/gui/common/periodmenu.cpp",
          "src/core/mainscreen/mainactions.cpp", "src/gui/summaries/registerfilterdialog.cpp"}},
        {"kimutforgalom_nyomtatas.htm",
         {"src/gui/summaries/summaryprintdialog.cpp", "src/gui/summaries/listprintchoices.cpp",
          "src/gui/common/confirmbuttons.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/gui/summaries/turnoverwindow.cpp"}},
        {"haviatlag.htm",
         {"src/gui/summaries/monthlyaveragewindow.cpp", "src/gui/summaries/summarywindow.cpp",
          "src/gui/summaries/summaryfooter.cpp", "src/gui/summaries/summaryprintdialog.cpp",
          "src/gui/summaries/listprintchoices.cpp"}},
        {"grafikonkimut.htm",
         {"src/gui/charts/chartwindow.cpp", "src/gui/charts/chartfilterdialog.cpp",
          "src/gui/charts/chartpicture.cpp", "src/core/charts/chartkinds.cpp",
          "src/core/charts/chartsettings.cpp", "src/core/charts/quickfilter.cpp",
          "src/gui/common/periodmenu.cpp", "src/core/mainscreen/mainactions.cpp",
          "src/gui/cashbook/journalwindow.cpp", "src/gui/cashbook/journalwindowlayout.cpp",
          "src/gui/cashbook/journalwindowactions.cpp", "src/core/settings/settingkeys.h",
          "src/core/settingspages/settingspages.cpp"}},
        {"grafikonkimutnyomt.htm", {"src/gui/charts/chartprintdialog.cpp"}},
        {"beallitasok.htm", {"src/gui/settings", "src/core/settingspages"}},
        {"beallitasok_cimadatok.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
        {"beallitasok_altalanos.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
        {"beallitasok_bizonylat.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
        {"beallitasok_nyomtato.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
        {"beallitasok_szinek.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
        {"beallitasok_kezeles.htm", {"src/gui/settings", "src/core/settings", "src/core/settingspages"}},
    };
    return map;
}

// Reads the file as UTF-8, or gives an empty string when it cannot be opened. An unreadable page
// therefore has no quotes and fails the non-empty check in pagesQuoteTheirWindowsCaptions.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Trims both ends and turns each run of whitespace, line breaks included, into one space. A quote
// wrapped across lines in the HTML thus compares equal to a one-line literal.
QString collapsed(const QString& text)
{
    return text.simplified();
}

// A caption as a page quotes it: blanks collapsed, without a closing colon.
QString normalised(const QString& caption)
{
    // Drops any number of trailing colons, with the blanks before them: "Pénztár neve :" becomes
    // "Pénztár neve".
    QString text = collapsed(caption);
    while (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
        text = text.trimmed();
    }
    return text;
}

// A window's caption as the user reads it: without the accelerator marks.
QString asShown(QString text)
{
    // In Qt's accelerator syntax "&&" is a literal ampersand. It is parked as \x01 while the
    // single marks are removed, then restored: "Tom && Jerry" becomes "Tom & Jerry", "&Mentés"
    // becomes "Mentés".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return normalised(text);
}

// The string literals of C++ source text, adjacent literals joined as the compiler joins them,
// escapes read (a line break counts as a space); comments are skipped.
QStringList literalsOf(const QString& source)
{
    // `current` collects the literal being read, and any literals joined to it, until a literal
    // starts after something other than blanks or comments.
    QStringList literals;
    QString current;
    bool have = false;     // a literal was started
    bool open = false;     // inside a literal
    bool adjacent = false; // only blanks since the last literal ended
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (open) {
            if (c == QLatin1Char('\\') && i + 1 < n) {
                const QChar e = source.at(++i);
                current +=
                    e == QLatin1Char('n') || e == QLatin1Char('r') || e == QLatin1Char('t') ? QChar(' ') : e;
            } else if (c == QLatin1Char('"')) {
                open = false;
                adjacent = true;
            } else {
                current += c;
            }
            continue;
        }
        // Comment checks only run outside a literal, so "//" inside a string is kept as text. The
        // jump lands on the newline, and the loop's ++i steps past it. With no newline the rest is
        // a comment and scanning stops.
        if (c == QLatin1Char('/') && i + 1 < n && source.at(i + 1) == QLatin1Char('/')) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0) {
                break;
            }
        } else if (c == QLatin1Char('/') && i + 1 < n && source.at(i + 1) == QLatin1Char('*')) {
            i = source.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) {
                break;
            }
            ++i;
        } else if (c == QLatin1Char('\'') && i > 0 && source.at(i - 1).isLetterOrNumber()) {
            // A digit separator (1'000).
        } else if (c == QLatin1Char('\'')) {
            // A character literal, '"' among them.
            const qsizetype end =
                source.indexOf(QLatin1Char('\''), i + (source.mid(i + 1, 1) == QLatin1String("\\") ? 3 : 2));
            i = end < 0 ? n : end;
            adjacent = false;
        } else if (c == QLatin1Char('"')) {
            // A new literal starts a separate entry only when something other than blanks or
            // comments followed the previous one; otherwise it is appended to it.
            if (have && !adjacent) {
                literals << current;
                current.clear();
            }
            have = true;
            open = true;
        } else if (!c.isSpace()) {
            adjacent = false;
        }
    }
    // The last literal has no following quote to push it. A source without literals gives an empty
    // list.
    if (have) {
        literals << current;
    }
    return literals;
}

QStringList sourceFiles(const QStringList& entries)
{
    QStringList files;
    for (const QString& entry : entries) {
        const QString path = kSourceRoot + QLatin1Char('/') + entry;
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                files << it.next();
            }
        } else {
            files << path;
            // A window's captions are often declared in its header.
            const QString header = path.section(QLatin1Char('.'), 0, -2) + QStringLiteral(".h");
            if (path.endsWith(QLatin1String(".cpp")) && QFileInfo::exists(header)) {
                files << header;
            }
        }
    }
    return files;
}

// Every literal of the files counts as a possible caption, not just those handed to widgets.
// Unreadable files add nothing.
QSet<QString> captionsIn(const QStringList& files)
{
    QSet<QString> captions;
    for (const QString& file : files) {
        for (const QString& literal : literalsOf(readText(file))) {
            captions << asShown(literal);
        }
    }
    return captions;
}

QString htmlDecoded(QString text)
{
    // Tags are removed before entities are decoded, and &amp; is decoded last, so "&amp;lt;"
    // yields "&lt;" rather than "<". Other entities stay as written.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

QStringList quoted(const QString& page, const QString& cls)
{
    // The attribute must be exactly class="cls". The lazy .*? ends each quote at the first
    // </span>. DotMatchesEverything lets a quote run over line breaks.
    const QRegularExpression span(QStringLiteral("<span class=\"%1\">(.*?)</span>").arg(cls),
                                  QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (const QRegularExpressionMatch& m : span.globalMatch(page)) {
        found << htmlDecoded(m.captured(1));
    }
    return found;
}

// The quoted captions of `page` that none of `captions` is.
QStringList unknownCaptions(const QString& page, const QSet<QString>& captions)
{
    QStringList unknown;
    for (const QString& caption : quoted(page, QStringLiteral("ui"))) {
        // The caption must equal a whole entry of the set, not a part of one: "Pénztár" fails when
        // only "Pénztár neve" exists.
        if (!captions.contains(normalised(caption))) {
            unknown << caption;
        }
    }
    return unknown;
}

// The quoted messages of `page` of which some part ("…" separates them) is in none of `texts`.
QStringList unknownMessages(const QString& page, const QStringList& texts)
{
    QStringList unknown;
    for (const QString& message : quoted(page, QStringLiteral("msg"))) {
        // Each part may be found in a different literal, and their order is not checked. "A nyitó
        // egyenleg … összeg lehet!" gives "A nyitó egyenleg" and "összeg lehet!", both substrings
        // of one joined literal.
        for (const QString& part : message.split(QChar(0x2026), Qt::SkipEmptyParts)) {
            const QString wanted = collapsed(part);
            // SkipEmptyParts drops only zero-length parts; a part made only of blanks collapses to
            // empty here and is ignored.
            if (wanted.isEmpty()) {
                continue;
            }
            const bool found =
                std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(wanted); });
            // The message is reported once, at its first missing part.
            if (!found) {
                unknown << message;
                break;
            }
        }
    }
    return unknown;
}

// Gives bare file names of the .htm files directly in help, sorted by name, or an empty list when
// the directory is missing.
QStringList helpPages()
{
    return QDir(kSourceRoot + QStringLiteral("/help"))
        .entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

} // namespace

// m_programTexts holds the collapsed literals of every .cpp and .h under src. Each row of
// pagesQuoteTheirWindowsCaptions searches them for its messages.
class TestHelpPages : public QObject {
    Q_OBJECT

    QStringList m_programTexts;

  private Q_SLOTS:
    void initTestCase()
    {
        // Without pages the data-driven test would have no rows and pass, so a wrong root or empty
        // help directory fails here instead.
        QVERIFY(helpPages().size() > 30);
        for (const QString& file : sourceFiles({QStringLiteral("src")})) {
            for (const QString& literal : literalsOf(readText(file))) {
                m_programTexts << collapsed(literal);
            }
        }
    }

    void pagesQuoteTheirWindowsCaptions_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& page : helpPages()) {
            // One row per page, named after its file, so a failure names the page.
            QTest::addRow("%s", qPrintable(page)) << page;
        }
    }
    void pagesQuoteTheirWindowsCaptions()
    {
        QFETCH(QString, page);
        // A page missing from the map fails here rather than being checked against no sources at
        // all.
        QVERIFY2(pageSources().contains(page), "a new page needs the sources of its window in pageSources()");
        // Every window shows the message boxes' buttons, the help link and the dialogs' own buttons.
        const QStringList files = sourceFiles(
            pageSources().value(page) + QStringList{QStringLiteral("src/gui/common/dialogmessages.cpp"),
                                                    QStringLiteral("src/gui/common/kasszeldialog.cpp"),
                                                    QStringLiteral("src/gui/common/confirmbuttons.cpp")});
        for (const QString& file : files) {
            // sourceFiles keeps file entries that do not exist, so a misspelled entry or a renamed
            // source is reported here by its path.
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        }
        const QString html = readText(kSourceRoot + QStringLiteral("/help/") + page);
        // A page with no quoted caption fails, which also catches a page that could not be read.
        QVERIFY(!quoted(html, QStringLiteral("ui")).isEmpty());
        const QStringList unknown = unknownCaptions(html, captionsIn(files));
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("not in the window: ") + unknown.join(QStringLiteral(" | "))));
        const QStringList messages = unknownMessages(html, m_programTexts);
        QVERIFY2(messages.isEmpty(), qPrintable(QStringLiteral("not a message of the program: ") +
                                                messages.join(QStringLiteral(" | "))));
    }

    // Links lead to existing pages and anchors; every page leads back to the contents and can be
    // reached from it.
    void linksHoldTogether()
    {
        // The href pattern also matches stylesheet links. The \b keeps attributes ending in "id",
        // such as "grid=", from counting as anchors.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        static const QRegularExpression anchor(QStringLiteral("\\bid=\"([^\"]*)\""));
        // A page becomes a key of `links` only when it has at least one href. `links` then serves
        // below as the set of known pages.
        QHash<QString, QStringList> links;
        QHash<QString, QSet<QString>> anchors;
        for (const QString& page : helpPages()) {
            const QString html = readText(kSourceRoot + QStringLiteral("/help/") + page);
            for (const QRegularExpressionMatch& m : anchor.globalMatch(html)) {
                anchors[page] << m.captured(1);
            }
            for (const QRegularExpressionMatch& m : href.globalMatch(html)) {
                links[page] << m.captured(1);
            }
        }
        QStringList faults;
        for (auto it = links.cbegin(); it != links.cend(); ++it) {
            // index.htm is exempt. The link back must be exactly "index.htm"; "index.htm#x" does
            // not count.
            if (it.key() != QLatin1String("index.htm") && !it->contains(QStringLiteral("index.htm"))) {
                faults << it.key() + QStringLiteral(": no link back to the contents");
            }
            for (const QString& link : *it) {
                // Links with a colon (a scheme such as http: or mailto:) and stylesheets are not
                // checked.
                if (link.contains(QLatin1Char(':')) || link.endsWith(QLatin1String(".css"))) {
                    continue;
                }
                // "#top" refers to the current page, "kasszel.htm#x" to page kasszel.htm and
                // anchor x. A link without '#' has an empty fragment, so only the page is checked.
                const QString target = link.section(QLatin1Char('#'), 0, 0).isEmpty()
                                           ? it.key()
                                           : link.section(QLatin1Char('#'), 0, 0);
                const QString fragment = link.section(QLatin1Char('#'), 1);
                if (!links.contains(target)) {
                    faults << it.key() + QStringLiteral(": missing page ") + link;
                } else if (!fragment.isEmpty() && !anchors.value(target).contains(fragment)) {
                    faults << it.key() + QStringLiteral(": missing anchor ") + link;
                }
            }
        }
        // Breadth-first walk from the contents. A same-page link has an empty target and matches
        // no key, so it is ignored.
        QSet<QString> reached{QStringLiteral("index.htm")};
        QStringList queue{QStringLiteral("index.htm")};
        while (!queue.isEmpty()) {
            for (const QString& link : links.value(queue.takeFirst())) {
                const QString target = link.section(QLatin1Char('#'), 0, 0);
                if (links.contains(target) && !reached.contains(target)) {
                    reached << target;
                    queue << target;
                }
            }
        }
        for (const QString& page : helpPages()) {
            if (!reached.contains(page)) {
                faults << page + QStringLiteral(": not reached from the contents");
            }
        }
        // All faults are reported together, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check itself: a caption renamed in the source, or a message reworded, is reported.
    void aRenamedCaptionIsFound()
    {
        // The source covers an accelerator mark, a trailing colon, a message split over two
        // adjacent literals on separate lines, "&&", and a character literal '"' that must not
        // open a string.
        const QString source =
            QStringLiteral("auto* b = new QPushButton(QStringLiteral(\"&Mentés\"));\n"
                           "form->addRow(QStringLiteral(\"Pénztár neve:\"), edit);\n"
                           "warn(QStringLiteral(\"A nyitó egyenleg csak 0-val vagy \"\n"
                           "                    \"5-el végződő összeg lehet!\"));\n"
                           "QString s = QStringLiteral(\"Tom && Jerry\"); char q = '\"';\n");
        // literalsOf keeps "&&" as written; only asShown reduces it.
        QCOMPARE(literalsOf(source),
                 (QStringList{"&Mentés",
                              "Pénztár neve:", "A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!",
                              "Tom && Jerry"}));
        QSet<QString> captions;
        for (const QString& literal : literalsOf(source)) {
            captions << asShown(literal);
        }
        const QString page = QStringLiteral(
            "<p><span class=\"ui\">Mentés</span>, <span class=\"ui\">Pénztár neve:</span>, "
            "<span class=\"ui\">Tom &amp; Jerry</span>, <span class=\"ui\">Mégse</span>, "
            "<span class=\"ui\">Pénztár</span></p>"
            "<p><span class=\"msg\">A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!</span>"
            "<span class=\"msg\">A nyitó egyenleg … összeg lehet!</span>"
            "<span class=\"msg\">A nyitó egyenleg csak 0-ra végződhet!</span></p>");
        // "Mégse" has no literal, and "Pénztár" is only part of "Pénztár neve". "Tom &amp; Jerry"
        // decodes to "Tom & Jerry", which matches asShown("Tom && Jerry").
        QCOMPARE(unknownCaptions(page, captions), (QStringList{"Mégse", "Pénztár"}));
        // The "…" form passes because both of its parts occur in the joined literal; the reworded
        // message does not.
        QCOMPARE(unknownMessages(page, literalsOf(source)),
                 QStringList{"A nyitó egyenleg csak 0-ra végződhet!"});
    }
};

// Runs the test with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_helppages.moc"
