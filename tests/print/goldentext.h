/*
 * Checks a report's plain-text rendering against a stored file under the tests' source directory,
 * or rewrites that file instead when the update variable is set.
 */
#pragma once

#include "print/report/report.h"
#include "print/report/reportplaintext.h"

#include <QFile>
#include <QTest>

namespace kasszel::test {

// Compares a report's plain text with tests/print/golden/NAME.txt line by line;
// KASSZEL_UPDATE_GOLDEN=1 writes the file instead.
inline void CompareGolden(const ReportDocument& report, const QString& name)
{
    const QString actual = ReportPlainText(report);
    const QString path =
        QStringLiteral(KASSZEL_TESTS_SOURCE_DIR "/print/golden/") + name + QStringLiteral(".txt");
    // In update mode the file is overwritten and the check passes without comparing anything, so a
    // run with the variable set can never fail on content.
    if (qEnvironmentVariableIsSet("KASSZEL_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile expected(path);
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("missing golden file ") + name));
    const QStringList want = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    // Comparing the shared lines first reports the first line that differs; the size check
    // afterwards then catches only extra or missing trailing lines.
    for (int i = 0; i < std::min(want.size(), got.size()); ++i) {
        QCOMPARE(got.at(i), want.at(i));
    }
    QCOMPARE(got.size(), want.size());
}

} // namespace kasszel::test
