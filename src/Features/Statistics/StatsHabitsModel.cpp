/*
 * Serves the habit rows to a QML list view, with one role for each Row field, and replaces them
 * either in place or with a full reset.
 */
#include "Features/Statistics/StatsHabitsModel.h"

int StatsHabitsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StatsHabitsModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that belong to another model or lie out of range before m_rows is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case TitleRole:
        return row.title;
    case BadgeRole:
        return row.badge;
    case DeletedRole:
        return row.deleted;
    case SymbolRole:
        return row.symbol;
    case CountsTextRole:
        return row.countsText;
    case MissedTextRole:
        return row.missedText;
    case RateRole:
        return row.rate;
    case PercentTextRole:
        return row.percentText;
    default:
        return {};
    }
}

QHash<int, QByteArray> StatsHabitsModel::roleNames() const
{
    return {
        { TitleRole, "title" },
        { BadgeRole, "badge" },
        { DeletedRole, "deleted" },
        { SymbolRole, "symbol" },
        { CountsTextRole, "countsText" },
        { MissedTextRole, "missedText" },
        { RateRole, "rate" },
        { PercentTextRole, "percentText" },
    };
}

void StatsHabitsModel::setRows(QList<Row> rows)
{
    // A different count resets the whole model; this is the only path that changes the count, so
    // countChanged is emitted only here.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The defaulted comparison checks every field, so only rows whose texts or figures changed
        // are redrawn.
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        // Each changed row is reported on its own, with no roles listed, so views refresh every
        // role of that row.
        const QModelIndex changed = index(int(i));
        emit dataChanged(changed, changed);
    }
}
