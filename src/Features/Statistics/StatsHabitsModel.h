#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQmlIntegration>

// The habits rows of the statistics screen, one per habit in the order the
// statistics give them. A view makes only the rows it shows; a redraw that
// keeps the habits changes the rows in place, so a save redraws no more than
// the rows whose figures moved.
class StatsHabitsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the statistics presentation")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    struct Row
    {
        QString title;
        // "Work", "Private" or "Deleted".
        QString badge;
        bool deleted = false;
        QString symbol;
        QString countsText;
        // Empty without a mostly-missed window.
        QString missedText;
        // The done share, 0 to 1.
        double rate = 0;
        QString percentText;

        friend bool operator==(const Row &, const Row &) = default;
    };

    enum Role {
        TitleRole = Qt::UserRole + 1,
        BadgeRole,
        DeletedRole,
        SymbolRole,
        CountsTextRole,
        MissedTextRole,
        RateRole,
        PercentTextRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    // Rows of the same count change in place, each changed one reported on
    // its own; another count starts the list over.
    void setRows(QList<Row> rows);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};
