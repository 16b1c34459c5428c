/*
 * Writes and reads the information file kept beside each backup. It is an INI-style text with an
 * information section (program, company name or system flag, database, date, backup ID, checksum),
 * a companies section that lists a system backup's company files, and a version section.
 * WriteBackupInfo and ReadBackupInfo share the same keys, InfoFilePath derives this file's name
 * from the backup's, and the last two functions gather the company files named by system backups.
 */
#include "backupinfo.h"

#include "common/hungarianformat.h"
#include "common/version.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>

namespace kasszel {

namespace {
const QString kInfoSection = QStringLiteral("Mentés információ");
const QString kCompaniesSection = QStringLiteral("Cégek");
const QString kVersionSection = QStringLiteral("SQL Version");

using Sections = QMap<QString, QList<std::pair<QString, QString>>>;

// Keys match regardless of case and the first match wins; a missing section or key gives an empty
// string.
QString value(const Sections& sections, const QString& section, const QString& key)
{
    for (const auto& [k, v] : sections.value(section)) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return QString();
}
} // namespace

BackupInfo BackupInfo::forThisProgram()
{
    BackupInfo info;
    info.programType = kProgramType;
    info.programName = kProgramName;
    info.programVersion = ProgramVersion();
    const QDateTime now = QDateTime::currentDateTime();
    // Kept as display text; ReadBackupInfo returns it without parsing.
    info.date = FormatDate(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
    return info;
}

QString InfoFilePath(const QString& backupFile)
{
    // Example: "x._grm" drops five characters to "x" and becomes "x._gri"; "ceg.grs" drops four to
    // "ceg" and becomes "ceg.gri". The suffix test ignores case.
    if (backupFile.right(4).toUpper() == QLatin1String("_GRM")) {
        return backupFile.left(backupFile.size() - 5) + QStringLiteral("._gri");
    }
    return backupFile.left(backupFile.size() - 4) + QStringLiteral(".gri");
}

bool WriteBackupInfo(const QString& path, const BackupInfo& info)
{
    QStringList lines;
    auto add = [&lines](const QString& key, const QString& value) {
        lines << key + QLatin1Char('=') + value;
    };
    lines << QLatin1Char('[') + kInfoSection + QLatin1Char(']');
    add(QStringLiteral("Program típus"), info.programType);
    add(QStringLiteral("Program neve"), info.programName);
    add(QStringLiteral("Program verzió"), info.programVersion);
    // A system backup records the flag and a company backup records its company name, never both.
    if (info.systemDatabase) {
        add(QStringLiteral("Rendszeradatbázis"), QStringLiteral("1"));
    } else {
        add(QStringLiteral("Mentett cég neve"), info.companyName);
    }
    add(QStringLiteral("Adatbázis eredeti neve"), info.databaseName);
    add(QStringLiteral("Mentés dátuma"), info.date);
    if (info.systemDatabase) {
        add(QStringLiteral("Cégek száma"), QString::number(info.companyFiles.size()));
    }
    add(QStringLiteral("Mentés azonosító"), info.backupId);
    add(QStringLiteral("Ellenőrző összeg"), info.checksum);
    if (info.systemDatabase) {
        lines << QString() << QLatin1Char('[') + kCompaniesSection + QLatin1Char(']');
        for (int i = 0; i < info.companyFiles.size(); ++i) {
            add(QStringLiteral("Fajl%1").arg(i + 1), info.companyFiles.at(i));
        }
    }
    lines << QString() << QLatin1Char('[') + kVersionSection + QLatin1Char(']');
    add(QStringLiteral("Master db version"), info.engineVersion);
    add(QStringLiteral("DB version"), info.databaseVersion);

    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves any earlier file at path as it was.
    QSaveFile file(path);
    // It names the company and its database: only the owner reads it, as the backup itself.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    // CRLF line endings, which ReadBackupInfo splits on LF and trims. A write error makes commit
    // return false.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

bool ReadBackupInfo(const QString& path, BackupInfo* info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // A hand-made or foreign file of any size is read only as far as an information file goes.
    const QByteArray bytes = file.read(1 << 20);
    Sections sections;
    QString section;
    // Lines end at LF; trimming removes a CR and any spaces, and lines starting with ';' are
    // comments.
    for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Split at the first '=', so a value may itself contain '='; a line with no key before the
        // '=' is dropped.
        if (eq > 0) {
            sections[section].append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
        }
    }
    *info = BackupInfo();
    info->programType = value(sections, kInfoSection, QStringLiteral("Program típus"));
    info->programName = value(sections, kInfoSection, QStringLiteral("Program neve"));
    info->programVersion = value(sections, kInfoSection, QStringLiteral("Program verzió"));
    info->systemDatabase =
        value(sections, kInfoSection, QStringLiteral("Rendszeradatbázis")) == QLatin1String("1");
    info->companyName = value(sections, kInfoSection, QStringLiteral("Mentett cég neve"));
    info->databaseName = value(sections, kInfoSection, QStringLiteral("Adatbázis eredeti neve"));
    info->date = value(sections, kInfoSection, QStringLiteral("Mentés dátuma"));
    info->backupId = value(sections, kInfoSection, QStringLiteral("Mentés azonosító"));
    info->checksum = value(sections, kInfoSection, QStringLiteral("Ellenőrző összeg"));
    // Every non-empty value of the companies section counts, whatever its key, in file order.
    for (const auto& [k, v] : sections.value(kCompaniesSection)) {
        if (!v.isEmpty()) {
            info->companyFiles << v;
        }
    }
    info->engineVersion = value(sections, kVersionSection, QStringLiteral("Master db version"));
    info->databaseVersion = value(sections, kVersionSection, QStringLiteral("DB version"));
    // True once the file opens, even when it holds none of the expected keys.
    return true;
}

QStringList CompanyFilesOfSystemBackup(const QString& systemBackupFile)
{
    BackupInfo info;
    // Empty unless the backup file itself exists and its information file marks it as a system
    // backup.
    if (!QFile::exists(systemBackupFile) || !ReadBackupInfo(InfoFilePath(systemBackupFile), &info) ||
        !info.systemDatabase) {
        return {};
    }
    // Only plain names of the folder: a hand-edited file must not point anywhere else.
    QStringList files;
    for (const QString& name : info.companyFiles) {
        // For example "ceg.grs" is kept, while "../ceg.grs", "sub/ceg.grs" and ".." are dropped.
        if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
            name != QLatin1String("..")) {
            files << name;
        }
    }
    return files;
}

QStringList CompanyFilesOfSystemBackups(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Every *.grs file in the folder is tried as a system backup; those whose information says
    // otherwise add nothing.
    for (const QString& name : dir.entryList({QStringLiteral("*.grs")}, QDir::Files)) {
        files << CompanyFilesOfSystemBackup(dir.filePath(name));
    }
    return files;
}

} // namespace kasszel
