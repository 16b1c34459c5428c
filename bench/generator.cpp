/*
 * Fills a company database with a synthetic cash book whose content is set by the options and
 * their seed. Partner names and booking texts are inserted first, then one or more registers, then
 * vouchers spread evenly over every day of the chosen years, all inside one transaction. A single
 * mt19937 seeded from the options drives every random choice. Each register keeps its own running
 * balance and voucher numbers, and rows collect in params until flush sends them through a
 * prepared multi-row insert. FindGeneratedRegister recovers the first register's id, date span and
 * voucher count from a database that was already filled.
 */
#include "generator.h"

#include "common/money.h"

#include <QSqlError>
#include <QStringList>
#include <algorithm>
#include <random>
#include <vector>

namespace kasszel::bench {

namespace {

const char* const kSurnames[] = {"Nagy",    "Kovács",   "Tóth",   "Szabó",  "Horváth", "Varga",  "Kiss",
                                 "Molnár",  "Németh",   "Farkas", "Balogh", "Papp",    "Takács", "Juhász",
                                 "Lakatos", "Mészáros", "Oláh",   "Simon",  "Rácz",    "Fekete", "Szilágyi",
                                 "Török",   "Fehér",    "Balázs", "Gál",    "Kis",     "Szűcs",  "Kocsis"};
const char* const kGivenNames[] = {"László", "István", "József",    "Zoltán", "Sándor",   "Gábor",   "Ferenc",
                                   "Attila", "Péter",  "Tamás",     "Mária",  "Erzsébet", "Katalin", "Éva",
                                   "Ilona",  "Anna",   "Zsuzsanna", "Margit", "Judit",    "Ágnes",   "Ödön"};
const char* const kCompanyWords[] = {"Alföld",  "Bakony", "Duna",     "Tisza",   "Mátra",
                                     "Balaton", "Hajdú",  "Kőris",    "Üvegház", "Építő",
                                     "Fűszer",  "Gépész", "Szállító", "Irodaház"};
const char* const kCompanyForms[] = {"Kft.", "Bt.", "Zrt.", "Kkt."};
const char* const kReceiptTexts[] = {"Napi bolti bevétel",       "Kimenő számla kiegyenlítése",
                                     "Bankból felvett készpénz", "Előleg visszafizetése",
                                     "Kölcsön visszafizetése",   "Bérleti díj"};
const char* const kPaymentTexts[] = {"Irodaszer vásárlás",
                                     "Postaköltség",
                                     "Üzemanyag",
                                     "Bérelőleg",
                                     "Tisztítószer",
                                     "Parkolási díj",
                                     "Kávé, tea, cukor",
                                     "Kiküldetési költség",
                                     "Javítás, karbantartás",
                                     "Bejövő számla kiegyenlítése"};
// The seeded booking titles, by the type they are offered on.
const char* const kReceiptTitles[] = {"Egyéb kp. bevét", "Kp. felvét bankból", "Kimenő számla kiegy.",
                                      "Kölcsön", "Előleg"};
const char* const kPaymentTitles[] = {"Egyéb kp. kiadás", "Bérfizetés", "Bejövő számla kiegy.", "Kölcsön",
                                      "Előleg"};
// The null entry gives a voucher with no user name, about one in four, stored as NULL.
const char* const kUsers[] = {"kata", "peter", "anna", nullptr};

// Picks uniformly over the array's N entries, with N deduced from the array's type.
template <std::size_t N> QString pick(const char* const (&list)[N], std::mt19937& rng)
{
    return QString::fromUtf8(list[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)]);
}

// 28 surnames × 21 given names make 588 people, and 14 words × 28 surnames × 4 forms make 1568
// firms: 2156 partners in all.
QStringList partnerNames()
{
    QStringList names;
    for (const char* s : kSurnames) {
        for (const char* g : kGivenNames) {
            names << QString::fromUtf8(s) + QLatin1Char(' ') + QString::fromUtf8(g);
        }
    }
    for (const char* w : kCompanyWords) {
        for (const char* s : kSurnames) {
            for (const char* f : kCompanyForms) {
                names << QString::fromUtf8(w) + QLatin1Char(' ') + QString::fromUtf8(s) + QLatin1Char(' ') +
                             QString::fromUtf8(f);
            }
        }
    }
    return names;
}

// Placeholders per row; this must match both the column list and the 24 values pushed for each
// voucher below.
constexpr int kColumns = 24;

// Joins `rows` groups of placeholders with commas; for example, 2 gives two parenthesised groups
// and 48 placeholders.
QString insertStatement(int rows)
{
    QString sql =
        QStringLiteral("insert into penzmozgasok "
                       "(tipus,sorszam,bevetel,kiadas,datum,ugyfelnev,bizonylatszam1,jogcim1,szoveg1,"
                       "osszeg1,bizonylatszam2,jogcim2,szoveg2,osszeg2,bizonylatszam3,jogcim3,szoveg3,"
                       "osszeg3,melleklet,rontott,"
                       "felhasznalonev,buildno,penztarid,arfolyam) values ");
    const QString one = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows; ++i) {
        if (i > 0) {
            sql += QLatin1Char(',');
        }
        sql += one;
    }
    return sql;
}

} // namespace

GeneratedRegister GenerateRegister(Database& db, const GeneratorOptions& options)
{
    std::mt19937 rng(options.seed);
    const QStringList partners = partnerNames();
    const Money opening = Money::fromWhole(500000);
    const Money dailyLimit = Money::fromWhole(5000000);
    // Receipts turn into payments above this, payments into receipts when the cash runs short.
    const Money ceiling = Money::fromWhole(4000000);

    // The seeds, the registers and every voucher form one transaction, committed at the end.
    Transaction tx(db, Database::TxMode::Immediate);
    for (const QString& name : partners) {
        db.exec(QStringLiteral("insert into ugyfel (tipus,megnevezes,buildno) values ('M',?,0)"), {name});
    }
    for (const char* t : kPaymentTexts) {
        db.exec(QStringLiteral("insert into szovegtorzs (tipus,megnevezes,buildno) values ('K',?,0)"),
                {QString::fromUtf8(t)});
    }
    for (const char* t : kReceiptTexts) {
        db.exec(QStringLiteral("insert into szovegtorzs (tipus,megnevezes,buildno) values ('B',?,0)"),
                {QString::fromUtf8(t)});
    }
    GeneratedRegister result;
    // At least one register, even when the options ask for none.
    const int registerCount = std::max(1, options.registers);
    std::vector<int> registerIds;
    for (int r = 0; r < registerCount; ++r) {
        // The first register keeps kBenchRegisterName; the others get it with " 2", " 3" and so on
        // appended.
        const QString name =
            r == 0 ? kBenchRegisterName : kBenchRegisterName + QStringLiteral(" %1").arg(r + 1);
        registerIds.push_back(int(db.insertReturningId(
            QStringLiteral(
                "insert into penztarak (megnevezes,penznem,tizedesekszama,maxnapizaro,elotag,bkkulonsorszam,"
                "indsorszambev,indsorszamkia,szigorumod,cimletek,buildno,nyitoegyenleg,nyitoegyenlegbase) "
                "values (?,'Ft',0,?,'HP',0,1,1,0,?,0,?,?)"),
            {name, qint64(dailyLimit.units()),
             QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5"), qint64(opening.units()),
             qint64(opening.units())})));
    }
    // Only the first register is reported; the others matter only while the rows are being
    // generated.
    result.registerId = registerIds.front();

    const QDate first(options.firstYear, 1, 1);
    // Whole calendar years: firstYear 2020 with years 2 spans 2020-01-01 to 2021-12-31, which is
    // 731 days.
    const QDate last(options.firstYear + options.years - 1, 12, 31);
    const qint64 days = first.daysTo(last) + 1;
    result.firstDate = first;
    result.lastDate = last;

    // Prepared once and reused. The SQLite driver looks every placeholder up by name on each
    // run, so it gets one row a statement; PostgreSQL gets many to save round trips.
    const int rowsPerInsert = db.isSqlite() ? 1 : 200;
    QSqlQuery fullInsert(db.handle());
    if (!fullInsert.prepare(insertStatement(rowsPerInsert))) {
        throw DbError(fullInsert.lastError().text());
    }
    QVariantList params;
    params.reserve(kColumns * rowsPerInsert);
    int pendingRows = 0;
    // A full buffer goes through the prepared statement, and a final partial one (force) through a
    // statement built for its size; otherwise nothing is sent and rows keep collecting.
    auto flush = [&](bool force) {
        if (pendingRows == rowsPerInsert) {
            for (int i = 0; i < params.size(); ++i) {
                // Bound by index, in the order the values were appended to params.
                fullInsert.bindValue(i, params.at(i));
            }
            if (!fullInsert.exec()) {
                throw DbError(fullInsert.lastError().text());
            }
        } else if (force && pendingRows > 0) {
            db.exec(insertStatement(pendingRows), params);
        } else {
            return;
        }
        params.clear();
        pendingRows = 0;
    };

    // percent draws from 0 to 999, so "< 500" means one in two and "< 3" means 3 in 1000.
    std::uniform_int_distribution<int> percent(0, 999);
    std::uniform_int_distribution<int> receiptAmount(1000, 180000);
    std::uniform_int_distribution<int> paymentAmount(500, 160000);
    std::uniform_int_distribution<int> attachments(0, 3);
    // What each register has reached.
    struct Walk {
        Money balance;
        int nextNumber = 1;
    };
    // Every register starts at the opening balance with voucher number 1.
    std::vector<Walk> walks(std::size_t(registerCount), Walk{opening, 1});
    // Integer division drops the remainder: 1000 vouchers over 3 registers give 333 each.
    const qint64 perRegister = options.vouchers / registerCount;
    int year = first.year();
    for (qint64 d = 0; d < days; ++d) {
        const QDate date = first.addDays(d);
        // Voucher numbers restart at 1 in every register when a new year begins.
        if (date.year() != year) {
            year = date.year();
            for (Walk& w : walks) {
                w.nextNumber = 1;
            }
        }
        // The difference of floored running totals, so the daily counts add up to exactly
        // perRegister; for example, 10 over 4 days gives 2, 3, 2, 3.
        const qint64 count = (d + 1) * perRegister / days - d * perRegister / days;
        for (int reg = 0; reg < registerCount; ++reg) {
            Money& balance = walks[std::size_t(reg)].balance;
            int& nextNumber = walks[std::size_t(reg)].nextNumber;
            const int registerId = registerIds[std::size_t(reg)];
            for (qint64 i = 0; i < count; ++i) {
                const bool wantsReceipt = percent(rng) < 500;
                // Three lines with 50 in 1000; otherwise two with 200 in 1000 of a second draw;
                // otherwise one. That is about 5%, 19% and 76%.
                const int lineCount = percent(rng) < 50 ? 3 : (percent(rng) < 200 ? 2 : 1);
                Money lines[3];
                bool receipt = wantsReceipt;
                for (int l = 0; l < lineCount; ++l) {
                    // Amounts come from the range of the type first drawn, and unused lines stay
                    // zero, so summing all three holds for any line count.
                    lines[l] = Money::fromWhole(receipt ? receiptAmount(rng) : paymentAmount(rng));
                }
                Money total = CashRound(lines[0] + lines[1] + lines[2]);
                // Flips the type to keep the balance within zero and the ceiling; the amounts keep
                // the range of the type first drawn.
                if (receipt && balance + total > ceiling) {
                    receipt = false;
                } else if (!receipt && balance - total < Money()) {
                    receipt = true;
                }
                // A voided voucher keeps its number and amounts but leaves the balance as it was.
                const bool voided = percent(rng) < 3;
                if (!voided) {
                    balance += receipt ? total : -total;
                }
                const QString type = receipt ? QStringLiteral("B") : QStringLiteral("K");
                const int number = nextNumber++;
                const char* user = kUsers[std::uniform_int_distribution<int>(0, 3)(rng)];
                const QString docPrefix = receipt ? QStringLiteral("KSZ-") : QStringLiteral("BSZ-");
                auto docNumber = [&](int line) {
                    return docPrefix + QString::number(year) + QLatin1Char('/') +
                           QString::number(number * 3 + line).rightJustified(6, QLatin1Char('0'));
                };
                auto title = [&] { return receipt ? pick(kReceiptTitles, rng) : pick(kPaymentTitles, rng); };
                auto text = [&] { return receipt ? pick(kReceiptTexts, rng) : pick(kPaymentTexts, rng); };
                params << type << number << (receipt ? qint64(total.units()) : qint64(0))
                       << (receipt ? qint64(0) : qint64(total.units())) << date
                       << partners.at(std::uniform_int_distribution<int>(0, int(partners.size()) - 1)(rng))
                       << docNumber(0) << title() << text() << qint64(lines[0].units());
                for (int l = 1; l < 3; ++l) {
                    if (l < lineCount) {
                        params << docNumber(l) << title() << text() << qint64(lines[l].units());
                    } else {
                        // Null texts and a zero amount fill the unused lines, so every row still
                        // carries 24 values.
                        params << QVariant(QMetaType::fromType<QString>())
                               << QVariant(QMetaType::fromType<QString>())
                               << QVariant(QMetaType::fromType<QString>()) << qint64(0);
                    }
                }
                // 0 to 3 attachments, "T" for a voided voucher, then build number 0, the
                // register's id and an exchange rate of 1.0.
                params << attachments(rng)
                       << (voided ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>()))
                       << (user ? QVariant(QString::fromLatin1(user))
                                : QVariant(QMetaType::fromType<QString>()))
                       << 0 << registerId << 1.0;
                ++pendingRows;
                // Only the first register's vouchers are counted, to match the single registerId
                // the result reports.
                if (reg == 0) {
                    ++result.vouchers;
                }
                // Sends nothing until the buffer holds a full batch.
                flush(false);
            }
        }
    }
    // Sends the leftover partial batch before the commit.
    flush(true);
    tx.commit();
    // Fresh statistics; on PostgreSQL also the visibility map that index-only scans need.
    db.exec(db.isSqlite() ? QStringLiteral("analyze") : QStringLiteral("vacuum analyze penzmozgasok"));
    return result;
}

GeneratedRegister FindGeneratedRegister(Database& db)
{
    GeneratedRegister r;
    // Looked up by name, which finds the first register; a missing register gives id 0.
    r.registerId =
        db.scalar(QStringLiteral("select id from penztarak where megnevezes=?"), {kBenchRegisterName})
            .toInt();
    QSqlQuery q =
        db.exec(QStringLiteral("select min(datum),max(datum),count(*) from penzmozgasok where penztarid=?"),
                {r.registerId});
    if (q.next()) {
        // min and max of the stored rows, so the span is that of the actual vouchers, not of the
        // generated whole years.
        r.firstDate = q.value(0).toDate();
        r.lastDate = q.value(1).toDate();
        r.vouchers = q.value(2).toLongLong();
    }
    return r;
}

} // namespace kasszel::bench
