#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// One line of the file as it is on disk, and as it reads. Files written on
// Windows are often in a legacy code page, and a file edited by hand over
// the years mixes both: each line is taken as UTF-8 when it decodes cleanly,
// as Latin-1 otherwise, so that one odd line never changes how the others
// read. A write replaces only the bytes of the line it changes.
struct RawLine
{
    QByteArray bytes; // without its line end
    QByteArray end;   // "\r\n", "\n", "\r", or nothing for a last line without one
    QString text;
    bool latin1 = false;
};

struct RawFile
{
    QByteArray byteOrderMark; // kept in front of the first line
    QList<RawLine> lines;
};

const QByteArray Utf8ByteOrderMark("\xef\xbb\xbf");

void decode(RawLine& line)
{
    // Each line on its own: a sequence cut short at the line's end is no
    // UTF-8, and a byte-order mark inside the file is text (only the file's
    // first bytes are one).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    line.text = utf8.decode(line.bytes);
    line.latin1 = utf8.hasError();
    if (line.latin1)
        line.text = QString::fromLatin1(line.bytes);
}

RawFile load(const QString& path)
{
    RawFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    QByteArray bytes = in.readAll();
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        file.byteOrderMark = Utf8ByteOrderMark;
        bytes.remove(0, Utf8ByteOrderMark.size());
    }
    // CR LF, LF and a lone CR each end a line.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype stop = start;
        while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r')
            ++stop;
        RawLine line;
        line.bytes = bytes.mid(start, stop - start);
        qsizetype next = stop;
        if (next < bytes.size())
            next +=
                (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
        line.end = bytes.mid(stop, next - stop);
        decode(line);
        file.lines.append(line);
        start = next;
    }
    return file;
}

// The bytes of a line the program writes: Latin-1 in a file that already
// holds Latin-1 lines, so that a program reading it in its code page keeps
// reading it, as long as the line reads back the same that way; UTF-8
// otherwise.
QByteArray encode(const QString& text, bool preferLatin1)
{
    if (preferLatin1) {
        bool representable = true;
        for (const QChar c : text)
            representable = representable && c.unicode() < 0x100;
        if (representable) {
            RawLine line;
            line.bytes = text.toLatin1();
            decode(line);
            if (line.text == text)
                return line.bytes;
        }
    }
    return text.toUtf8();
}

enum class LineKind
{
    Other, // blank, comment, or text without '='
    Section,
    // A header without its closing bracket: it names no section, and the
    // lines under it belong to none until the next header. The driver
    // library reads the device INI the same way.
    BrokenSection,
    Entry,
};

struct Parsed
{
    LineKind kind = LineKind::Other;
    QString name; // section or key
};

Parsed parse(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return {LineKind::BrokenSection, {}};
        return {LineKind::Section, trimmed.mid(1, close - 1).trimmed()};
    }
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return {};
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty())
        return {};
    return {LineKind::Entry, key};
}

bool isHeader(const Parsed& p)
{
    return p.kind == LineKind::Section || p.kind == LineKind::BrokenSection;
}

QString valueOf(const QString& line)
{
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // Profile functions drop one pair of surrounding quotes.
    if (value.size() >= 2 &&
        ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
         (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool opens(const Parsed& p, const QString& section)
{
    return p.kind == LineKind::Section && same(p.name, section);
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {}

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

QStringList IniFile::readLines() const
{
    QStringList lines;
    for (const RawLine& line : load(m_path).lines)
        lines << line.text;
    return lines;
}

QStringList IniFile::sections() const
{
    QStringList result;
    for (const QString& line : readLines()) {
        const Parsed p = parse(line);
        if (p.kind == LineKind::Section)
            result << p.name;
    }
    return result;
}

bool IniFile::sectionExists(const QString& section) const
{
    for (const QString& name : sections()) {
        if (same(name, section))
            return true;
    }
    return false;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList result;
    bool inSection = false;
    for (const QString& line : readLines()) {
        const Parsed p = parse(line);
        if (isHeader(p))
            inSection = opens(p, section);
        else if (inSection && p.kind == LineKind::Entry)
            result << p.name;
    }
    return result;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    for (const QString& name : keys(section)) {
        if (same(name, key))
            return true;
    }
    return false;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    bool inSection = false;
    for (const QString& line : readLines()) {
        const Parsed p = parse(line);
        if (isHeader(p))
            inSection = opens(p, section);
        else if (inSection && p.kind == LineKind::Entry && same(p.name, key))
            return valueOf(line);
    }
    return defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    RawFile file = load(m_path);
    QList<RawLine>& lines = file.lines;
    bool preferLatin1 = false;
    for (const RawLine& line : lines)
        preferLatin1 = preferLatin1 || line.latin1;
    QByteArray fileEnd("\r\n"); // the program writes CR LF where the file shows nothing else
    for (const RawLine& line : lines) {
        if (!line.end.isEmpty()) {
            fileEnd = line.end;
            break;
        }
    }
    // A new line follows the line end of the line before it.
    const auto insertAfter = [&](qsizetype at, const QString& text) {
        if (at >= 0 && lines[at].end.isEmpty())
            lines[at].end = fileEnd;
        RawLine line;
        line.text = text;
        line.bytes = encode(text, preferLatin1);
        line.end = at >= 0 ? lines[at].end : fileEnd;
        lines.insert(at + 1, line);
    };

    qsizetype sectionLine = -1;
    qsizetype lastInSection = -1;
    bool written = false;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const Parsed p = parse(lines[i].text);
        if (isHeader(p)) {
            if (inSection)
                break; // left the section without finding the key
            inSection = opens(p, section);
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (p.kind == LineKind::Entry && same(p.name, key)) {
            lines[i].text = p.name + QLatin1Char('=') + value;
            lines[i].bytes = encode(lines[i].text, preferLatin1);
            written = true;
        } else if (!lines[i].text.trimmed().isEmpty()) {
            lastInSection = i;
        }
    }
    const QString entry = key + QLatin1Char('=') + value;
    if (!written) {
        if (sectionLine < 0) {
            qsizetype last = lines.size() - 1;
            if (last >= 0 && !lines[last].text.trimmed().isEmpty())
                insertAfter(last++, QString());
            insertAfter(last, QLatin1Char('[') + section + QLatin1Char(']'));
            insertAfter(last + 1, entry);
        } else {
            insertAfter(lastInSection, entry);
        }
    }

    QByteArray bytes = file.byteOrderMark;
    for (const RawLine& line : lines)
        bytes += line.bytes + line.end;
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes);
    return out.commit();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}
