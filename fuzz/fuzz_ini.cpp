// The INI layer on any file: reading never fails, and writing one key back
// sets that key and leaves every other key of every section as it read.
//
// Input: one byte that chooses the key written (and the case it is spelled
// in), then the file.

#include "FuzzSupport.h"
#include "IniFile.h"

#include <QHash>
#include <QPair>

namespace {

// Names the program's INI files use, so that the written key meets the
// sections and keys of the seeds.
const char* const Sections[] = {"Main",      "Sensibilite", "General", "Plate",
                                "Simulator", "Colors",      "New"};
const char* const Keys[] = {"Language", "DeltaX", "refresh", "Name",
                            "UdpPort",  "Fond",   "Other",   "Alias"};

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartApplication<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    QString section = QLatin1String(Sections[(choice & 0x07) % std::size(Sections)]);
    QString key = QLatin1String(Keys[((choice >> 3) & 0x07) % std::size(Keys)]);
    if (choice & 0x40)
        section = section.toUpper();
    if (choice & 0x80)
        key = key.toLower();
    const QString value = QStringLiteral("v %1 w").arg(size);

    IniFile ini(Fuzz::WriteFile(QStringLiteral("fuzz.ini"), Fuzz::Bytes(data + 1, size - 1)));

    // Everything the file holds, as the readers see it.
    QList<QPair<QString, QString>> names;
    QList<QString> values;
    for (const QString& s : ini.sections()) {
        FUZZ_CHECK(ini.sectionExists(s));
        for (const QString& k : ini.keys(s)) {
            FUZZ_CHECK(!k.isEmpty());
            FUZZ_CHECK(ini.valueExists(s, k));
            names.append({s, k});
            values.append(ini.readString(s, k, QStringLiteral("\x01missing")));
            FUZZ_CHECK(values.last() != QStringLiteral("\x01missing"));
            bool ok = false;
            const int number = values.last().trimmed().toInt(&ok, 10);
            FUZZ_CHECK(ini.readInteger(s, k, -7) == (ok ? number : -7));
        }
    }
    FUZZ_CHECK(ini.readString(QStringLiteral("No such"), QStringLiteral("key"),
                              QStringLiteral("d")) == QStringLiteral("d"));

    FUZZ_CHECK(ini.writeString(section, key, value));

    FUZZ_CHECK(ini.sectionExists(section));
    FUZZ_CHECK(ini.valueExists(section, key));
    FUZZ_CHECK(ini.readString(section, key) == value);
    for (int i = 0; i < names.size(); ++i) {
        const auto& [s, k] = names[i];
        if (same(s, section) && same(k, key))
            continue;
        FUZZ_CHECK(ini.valueExists(s, k));
        FUZZ_CHECK(ini.readString(s, k) == values[i]);
    }
    return 0;
}
