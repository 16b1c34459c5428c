#pragma once

#include <QList>

namespace kasszel {

// The rows a list report prints, in their order, handed out one at a time so that a source
// may read them as they are drawn instead of holding them all.
template <typename Row> class ReportRows {
  public:
    virtual ~ReportRows() = default;
    virtual int count() const = 0;
    virtual Row row(int index) const = 0;
};

// Rows given as a list (tests, small reports).
template <typename Row> class ListedRows : public ReportRows<Row> {
  public:
    explicit ListedRows(QList<Row> rows) : m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    Row row(int index) const override { return m_rows.at(index); }

  private:
    QList<Row> m_rows;
};

} // namespace kasszel
