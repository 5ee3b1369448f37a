#include "app/SymbolListModel.h"

#include <algorithm>
#include <iterator>

namespace orvex::gui {

namespace {

// Past this many new lines at once, one merge and reset is cheaper than a row insert for each.
constexpr qsizetype kMaxSingleInserts = 64;

bool LessIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

SymbolListModel::SymbolListModel(QObject* parent) : QAbstractListModel(parent) {}

int SymbolListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant SymbolListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return m_lines.at(index.row());
    return {};
}

Qt::ItemFlags SymbolListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void SymbolListModel::SortIgnoringCase(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(), LessIgnoringCase);
}

void SymbolListModel::setLines(QStringList lines)
{
    SortIgnoringCase(lines);
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int SymbolListModel::rowOf(const QString& line) const
{
    const auto first = std::lower_bound(m_lines.cbegin(), m_lines.cend(), line, LessIgnoringCase);
    if (first == m_lines.cend() || QString::compare(*first, line, Qt::CaseInsensitive) != 0)
        return -1;
    return static_cast<int>(first - m_lines.cbegin());
}

void SymbolListModel::addLines(const QStringList& lines)
{
    QStringList added;
    for (const QString& line : lines) {
        if (rowOf(line) < 0)
            added.append(line);
    }
    SortIgnoringCase(added);
    // Two new lines equal but for case: the first one counts.
    added.erase(std::unique(added.begin(), added.end(),
                            [](const QString& a, const QString& b) {
                                return QString::compare(a, b, Qt::CaseInsensitive) == 0;
                            }),
                added.end());
    if (added.isEmpty())
        return;
    if (added.size() <= kMaxSingleInserts) {
        // Row by row, so the selection and the current line stay where they were.
        for (const QString& line : std::as_const(added)) {
            const auto place = std::upper_bound(m_lines.cbegin(), m_lines.cend(), line, LessIgnoringCase);
            const int row = static_cast<int>(place - m_lines.cbegin());
            beginInsertRows(QModelIndex(), row, row);
            m_lines.insert(row, line);
            endInsertRows();
        }
        return;
    }
    QStringList merged;
    merged.reserve(m_lines.size() + added.size());
    std::merge(m_lines.cbegin(), m_lines.cend(), added.cbegin(), added.cend(), std::back_inserter(merged),
               LessIgnoringCase);
    beginResetModel();
    m_lines = std::move(merged);
    endResetModel();
}

bool SymbolListModel::removeLine(const QString& line)
{
    const int row = rowOf(line);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    return true;
}

} // namespace orvex::gui
