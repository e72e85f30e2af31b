#include "core/olt_config_tables.h"

#include "core/form_input_rules.h"

#include <QSet>

namespace tervix::core {

namespace {

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The OLT ends its lines with CR LF on Telnet, some captures keep CR CR LF and
// text-only copies LF alone: each of these (and a lone CR) is one line break.
// i is at a CR or LF; returns the index after the break.
qsizetype afterBreak(QStringView t, qsizetype i)
{
    if (t[i] == u'\n')
        return i + 1;
    while (i < t.size() && t[i] == u'\r')
        ++i;
    if (i < t.size() && t[i] == u'\n')
        ++i;
    return i;
}

// The index of the next line break at or after i, or the text's size.
qsizetype nextBreak(QStringView t, qsizetype i)
{
    while (i < t.size() && !isBreak(t[i]))
        ++i;
    return i;
}

const QLatin1StringView kClosingSeparator{" ------------"};

// The rows of a column table: the upper-cased listing and the stretch between
// the lines that follow the header marker and the closing separator.
struct TableText
{
    QString upper;
    qsizetype begin = 0;
    qsizetype end = 0;
};

std::optional<TableText> cutTable(QStringView listing, QLatin1StringView marker, int skippedLines)
{
    TableText t;
    t.upper = listing.toString().toUpper();
    const QString upperMarker = QString(marker).toUpper();
    const qsizetype at = t.upper.indexOf(upperMarker);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + upperMarker.size();
    for (int k = 0; k < skippedLines; ++k) {
        i = nextBreak(t.upper, i);
        if (i >= t.upper.size())
            return std::nullopt;
        i = afterBreak(t.upper, i);
    }
    const qsizetype close = t.upper.indexOf(kClosingSeparator, i);
    if (close < 0)
        return std::nullopt;
    t.begin = i;
    t.end = close;
    return t;
}

// Calls f with each row's text (without its line break). Text after the last
// line break before the separator is the separator line's own indentation.
template<typename F>
void forEachRow(const TableText &t, F f)
{
    const QStringView text(t.upper);
    const QStringView rows = text.first(t.end);
    qsizetype pos = t.begin;
    while (pos < t.end) {
        const qsizetype brk = nextBreak(rows, pos);
        if (brk >= t.end)
            break;
        f(rows.mid(pos, brk - pos));
        pos = afterBreak(rows, brk);
    }
}

// A row read the way the console has always read its tables: a cursor that
// strips, takes and drops words (ended by a space) and fields (ended by two
// spaces). A word or field without its ending is empty. The quirks of these
// rules (a value followed by exactly two blanks swallows the next one; the
// last column of a row without trailing blanks reads empty) are kept on
// purpose: the window has always shown what they give.
class RowCursor
{
public:
    explicit RowCursor(QString text)
        : m_s(std::move(text))
    {
    }

    void strip()
    {
        while (m_p < m_s.size() && (m_s[m_p] == u' ' || m_s[m_p] == u'\t' || m_s[m_p] == u'\n'))
            ++m_p;
    }
    QString word() const
    {
        const qsizetype i = m_s.indexOf(u' ', m_p);
        return i < 0 ? QString() : m_s.mid(m_p, i - m_p);
    }
    QString field() const
    {
        const qsizetype i = m_s.indexOf(QLatin1StringView("  "), m_p);
        return i < 0 ? QString() : m_s.mid(m_p, i - m_p);
    }
    void dropWord()
    {
        const qsizetype i = m_s.indexOf(u' ', m_p);
        if (i >= 0)
            m_p = i + 1;
    }
    void dropField()
    {
        const qsizetype i = m_s.indexOf(QLatin1StringView("  "), m_p);
        if (i >= 0)
            m_p = i + 2;
        else if (m_p < m_s.size())
            ++m_p;
    }
    bool hasField() const { return m_s.indexOf(QLatin1StringView("  "), m_p) >= 0; }

private:
    QString m_s;
    qsizetype m_p = 0;
};

// A row "with its carriage return" and one "without it, then two blanks and a
// carriage return appended": the two forms the readers take rows in.
RowCursor rowWithBreak(QStringView row)
{
    return RowCursor(row.toString() + u'\r');
}
RowCursor rowPadded(QStringView row)
{
    return RowCursor(row.toString() + QStringLiteral("  \r"));
}

QStringList blankSeparated(QStringView row)
{
    QStringList out;
    qsizetype i = 0;
    while (i < row.size()) {
        while (i < row.size() && (row[i] == u' ' || row[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < row.size() && row[i] != u' ' && row[i] != u'\t')
            ++i;
        if (i > start)
            out.append(row.mid(start, i - start).toString());
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- boards

std::optional<QList<BoardRow>> parseBoardTable(QStringView listing)
{
    const std::optional<TableText> t = cutTable(listing, QLatin1StringView("SlotID"), 2);
    if (!t)
        return std::nullopt;
    QList<BoardRow> rows;
    forEachRow(*t, [&](QStringView row) {
        // The columns are padded to fixed widths, and a nine-character name
        // leaves only two blanks before the status: runs of blanks separate.
        const QStringList cols = blankSeparated(row);
        if (cols.isEmpty())
            return;
        rows.append(BoardRow{cols.value(0), cols.value(1), cols.value(2)});
    });
    return rows;
}

bool isUplinkBoard(QStringView name)
{
    const QString upper = name.toString().toUpper();
    return upper.contains(u"CF") || upper.contains(u"CS") || upper.contains(u"MPLA") || upper.contains(u"MCUD");
}

QStringList uplinkPortsOf(const BoardRow &board)
{
    if (!isUplinkBoard(board.name))
        return {};
    const QString base = QStringLiteral("0/") + board.slot + u'/';
    QStringList ports{base + u'0', base + u'1'};
    if (board.name.toUpper().contains(u"MCUD"))
        ports << base + u'2' << base + u'3';
    return ports;
}

QStringList uplinkPortQueue(const QList<BoardRow> &boards)
{
    QStringList out;
    for (const BoardRow &b : boards)
        out += uplinkPortsOf(b);
    return out;
}

QStringList uplinkChoices(const QList<BoardRow> &boards)
{
    QStringList out{kNoUplinkChoice.toString()};
    for (const BoardRow &b : boards) {
        if (isUplinkBoard(b.name))
            out.append(QStringLiteral("0/") + b.slot);
    }
    return out;
}

int gponPortCount(QStringView boardName)
{
    // Huawei names a board "H" + three digits (the hardware generation) + a
    // four-letter type + an optional version digit: H805GPFD, H901GPHF,
    // H801MCUD1. Only the type tells the PON ports. GPON service boards of the
    // MA5600T/MA5608T/MA5800 families:
    //   16 ports: GPFD, GPHF, GPSF, GPUF, GPFH, GPSH, GPLF
    //    8 ports: GPBD, GPBH, GPMD
    // Everything else (EPON boards such as EPBD, control and uplink boards,
    // empty slots, types not listed) is 0: a per-port action on a board whose
    // ports are not known for sure would only collect refusals.
    struct Known
    {
        QLatin1StringView type;
        int ports;
    };
    static constexpr Known kKnown[] = {
        {QLatin1StringView("GPFD"), 16}, {QLatin1StringView("GPHF"), 16}, {QLatin1StringView("GPSF"), 16},
        {QLatin1StringView("GPUF"), 16}, {QLatin1StringView("GPFH"), 16}, {QLatin1StringView("GPSH"), 16},
        {QLatin1StringView("GPLF"), 16}, {QLatin1StringView("GPBD"), 8},  {QLatin1StringView("GPBH"), 8},
        {QLatin1StringView("GPMD"), 8},
    };
    const QString name = boardName.trimmed().toString().toUpper();
    qsizetype i = 0;
    if (name.size() >= 4 && name[0] == u'H' && name[1].isDigit() && name[2].isDigit() && name[3].isDigit())
        i = 4;
    if (name.size() < i + 4)
        return 0;
    const QStringView type = QStringView(name).mid(i, 4);
    for (qsizetype k = i + 4; k < name.size(); ++k) {
        if (!name[k].isDigit())
            return 0;
    }
    for (const Known &k : kKnown) {
        if (type == k.type)
            return k.ports;
    }
    return 0;
}

// ---------------------------------------------------------------- uplink VLANs

std::optional<QList<PortVlanRow>> parsePortVlans(QStringView listing)
{
    const std::optional<TableText> t = cutTable(listing, QLatin1StringView("display port vlan"), 2);
    if (!t)
        return std::nullopt;
    QList<PortVlanRow> rows;
    forEachRow(*t, [&](QStringView row) {
        RowCursor r = rowPadded(row);
        r.strip();
        PortVlanRow out;
        out.vlan = r.word();
        if (!isPlainNumber(out.vlan))
            return;
        r.dropWord();
        for (int k = 0; k < 9 && r.hasField(); ++k) {
            r.dropWord();
            r.strip();
            const QString column = r.field();
            r.dropField();
            if (!column.isEmpty())
                out.columns.append(column);
        }
        rows.append(out);
    });
    return rows;
}

QString boardVlanText(const QString &port, const QList<PortVlanRow> &rows)
{
    // Each row puts the port and everything read so far in front of its own
    // text; the text is only ever searched for "*id*", never split again.
    QString acc;
    for (const PortVlanRow &row : rows) {
        acc = u':' + port + u':' + acc + u'*' + row.vlan + u'*';
        for (const QString &c : row.columns)
            acc += u'*' + c + u'*';
    }
    return acc + u'#';
}

// ---------------------------------------------------------------- VLANs

std::optional<QList<VlanRow>> parseVlanTable(QStringView listing)
{
    const std::optional<TableText> t = cutTable(listing, QLatin1StringView("VLAN-Con"), 2);
    if (!t)
        return std::nullopt;
    QList<VlanRow> rows;
    forEachRow(*t, [&](QStringView row) {
        RowCursor r = rowWithBreak(row);
        VlanRow out;
        r.strip();
        out.id = r.word();
        r.dropWord();
        r.dropWord();
        r.strip();
        out.type = r.field();
        r.dropField();
        for (int k = 0; k < 4; ++k) {
            r.dropWord();
            r.strip();
            out.bind = r.field();
            r.dropField();
        }
        rows.append(out);
    });
    return rows;
}

QStringList vlanChoices(const QList<VlanRow> &vlans)
{
    QStringList out{kNoVlanChoice.toString()};
    for (const VlanRow &v : vlans)
        out.append(v.id);
    return out;
}

// ---------------------------------------------------------------- DBA profiles

std::optional<QList<DbaRow>> parseDbaTable(QStringView listing)
{
    const std::optional<TableText> t = cutTable(listing, QLatin1StringView("Profile-ID"), 3);
    if (!t)
        return std::nullopt;
    QList<DbaRow> rows;
    forEachRow(*t, [&](QStringView row) {
        RowCursor r = rowWithBreak(row);
        r.strip();
        QString f[6];
        f[0] = r.word();
        r.dropWord();
        r.dropWord();
        r.strip();
        for (int k = 1; k <= 4; ++k) {
            f[k] = r.field();
            r.dropField();
            r.dropWord();
            r.strip();
        }
        f[5] = r.field();
        // f[2] is the bandwidth compensation, which the window does not show.
        rows.append(DbaRow{f[0], f[1], f[3], f[4], f[5]});
    });
    return rows;
}

int bestDbaRow(const QList<DbaRow> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        bool ok = false;
        const int max = rows[i].max.toInt(&ok);
        if (ok && max > 550000)
            return i;
    }
    return -1;
}

QStringList dbaChoices(const QList<DbaRow> &rows)
{
    QStringList out{kNoDbaChoice.toString()};
    for (const DbaRow &d : rows)
        out.append(d.id);
    return out;
}

// ---------------------------------------------------------------- ONT profiles

std::optional<QList<ProfileRow>> parseProfileTable(QStringView listing)
{
    const std::optional<TableText> t = cutTable(listing, QLatin1StringView("Profile-name"), 2);
    if (!t)
        return std::nullopt;
    QList<ProfileRow> rows;
    forEachRow(*t, [&](QStringView row) {
        RowCursor r = rowPadded(row);
        ProfileRow out;
        r.strip();
        out.id = r.word();
        r.dropWord();
        r.dropWord();
        r.strip();
        out.name = r.field();
        r.dropField();
        r.dropWord();
        r.strip();
        out.bindings = r.field();
        rows.append(out);
    });
    return rows;
}

QString firstFreeProfileId(const QList<ProfileRow> &rows)
{
    QSet<QString> taken;
    for (const ProfileRow &p : rows)
        taken.insert(p.id);
    for (int n = 20; n <= 8192; ++n) {
        const QString id = QString::number(n);
        if (!taken.contains(id))
            return id;
    }
    return QString();
}

bool hasProfileId(const QList<ProfileRow> &rows, QStringView id)
{
    // "022" and "22" name the same profile on the OLT.
    const QStringView wanted = id.trimmed();
    const bool numeric = isPlainNumber(wanted);
    const qlonglong value = numeric ? wanted.toLongLong() : -1;
    for (const ProfileRow &p : rows) {
        if (p.id == wanted)
            return true;
        if (numeric && isPlainNumber(p.id) && p.id.toLongLong() == value)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- time and autosave

TimeAndAutosave parseTimeAndAutosave(QStringView text)
{
    TimeAndAutosave out;
    const QString lower = text.toString().toLower();
    const QStringView all(lower);

    // Everything through the line that echoes the first "display" goes; the
    // markers are looked for only in what is left.
    qsizetype start = 0;
    const qsizetype echo = all.indexOf(u"display");
    if (echo >= 0) {
        const qsizetype brk = nextBreak(all, echo);
        start = brk < all.size() ? afterBreak(all, brk) : all.size();
        qsizetype i = start;
        while (i < all.size() && (all[i] == u' ' || all[i] == u'\t'))
            ++i;
        out.timeLine = all.mid(i, nextBreak(all, i) - i).toString();
    }
    const QStringView rest = all.mid(start);

    out.intervalSave = rest.contains(u"interval switch: on");
    out.modificationSave = rest.contains(u"ation switch: on");
    const qsizetype daily = rest.indexOf(u"autosave time switch: on");
    out.dailySave = daily >= 0;
    if (out.dailySave) {
        // The time stands on the line after the switch: "  autosave time: 04:01:01".
        const qsizetype brk = nextBreak(rest, daily);
        if (brk < rest.size()) {
            qsizetype i = afterBreak(rest, brk);
            while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t'))
                ++i;
            const QStringView line = rest.mid(i, nextBreak(rest, i) - i);
            const qsizetype colon = line.indexOf(u':');
            if (colon >= 0)
                out.dailyTime = line.mid(std::min(line.size(), colon + 2)).toString();
        }
    }
    return out;
}

} // namespace tervix::core
