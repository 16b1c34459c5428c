#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kasszel {

// A notice the vendor publishes for a range of builds.
struct RemoteNotice {
    int lowestBuild = 0;
    int highestBuild = 0;
    QString conditions; // condition words such as "NAVBEKOT_1"
    QString id;
    QString address; // a web page to open after it, or empty
    QString text;
};

// One line of the index that concerns this program, in the file's order.
struct UpdateIndexEntry {
    enum class Kind { Version, Notice };
    Kind kind = Kind::Version;
    QString version; // Version: the newest version of the program
    RemoteNotice notice;
};

// The vendor's update index ("!fajlinfo.txt"): lines of "|"-separated fields; only this
// program's lines ("7|", "DETAIL:7|", "SYSMSG:7|") are kept, the rest is ignored, as is a
// notice line whose build range cannot be read.
struct UpdateIndex {
    QList<UpdateIndexEntry> entries;
    // The newest version's description: "|" removed, "<br>" as line breaks; empty when none.
    QString description;
    // The last version line's version; empty when the index has none.
    QString newestVersion() const;
};

// Reads the index a line at a time, as it is downloaded. An index of this program holds a
// handful of lines; past kMaxEntries the rest is not kept, so a hostile index of millions of
// lines costs no more than a real one.
class UpdateIndexParser {
  public:
    static constexpr int kMaxEntries = 1000;
    void addLine(const QString& line);
    const UpdateIndex& index() const { return m_index; }

  private:
    UpdateIndex m_index;
};

UpdateIndex ParseUpdateIndex(const QByteArray& data);

// A version made of numbers and points only ("1.0.0.21"): a version from the network names a
// file and an address, so nothing else is accepted.
bool IsPlainVersion(const QString& version);

} // namespace kasszel
