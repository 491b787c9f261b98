#pragma once
// The checks every game's PARAM codec passes, whatever the string: the
// field split joins back to the same string, a strict integer prints back
// to itself, a refused row leaves the record as it was and says why, and an
// accepted row encodes to a string that decodes to the same record and
// encodes to itself again.

#include "FuzzSupport.h"
#include "LevelList.h"
#include "ParamCodec.h"

namespace Fuzz {

inline void CheckParamCommon(const QString& param)
{
    const QStringList fields = ParamCodec::Split(param);
    FUZZ_CHECK(!fields.isEmpty());
    FUZZ_CHECK(ParamCodec::Join(fields) == param);
    for (const QString& field : fields) {
        int value = 0;
        if (ParamCodec::ToInteger(field, value)) {
            const QString printed = ParamCodec::FromInteger(value);
            int again = 0;
            FUZZ_CHECK(ParamCodec::ToInteger(printed, again) && again == value);
            // Only a sign or leading zeros tell the field from the printed form.
            FUZZ_CHECK(printed == field || field.startsWith(QLatin1Char('+')) ||
                       field.contains(QLatin1Char('0')));
        } else {
            // What refuses never writes.
            FUZZ_CHECK(value == 0);
        }
    }
}

// The field forms a codec writes, for telling which strings it must give
// back character for character: a number without sign or leading zeros,
// a number with two digits at least as the editors' boxes list them, and a
// yes/no as "-1" or "0".
inline bool IsPlainInteger(const QString& field)
{
    int value = 0;
    return ParamCodec::ToInteger(field, value) && ParamCodec::FromInteger(value) == field;
}

inline bool IsTwoDigitInteger(const QString& field)
{
    int value = 0;
    if (!ParamCodec::ToInteger(field, value))
        return false;
    return field == (value >= 0 && value < 10 ? QStringLiteral("0") + QString::number(value)
                                              : QString::number(value));
}

inline bool IsFlag(const QString& field)
{
    return field == QLatin1String("-1") || field == QLatin1String("0");
}

// `Config` is the game's record; `normalise` maps a decoded record to what
// its encoding decodes to (the fields a codec keeps in another width).
// `canonical` says that `param` is written as the codec writes it, so an
// accepted one must encode to itself. `fichier` is the row's FICHIER, for
// the games that check it.
template <typename Config, typename DecodeFn, typename EncodeFn, typename NormaliseFn>
void CheckParamCodec(const QString& param, DecodeFn decode, EncodeFn encode, NormaliseFn normalise,
                     const Config& untouched, bool canonical = false,
                     const QString& fichier = QStringLiteral("pic.bmp"))
{
    CheckParamCommon(param);
    const LevelRow row{QStringLiteral("Fuzzed level"), param, fichier};
    Config config = untouched;
    QString error;
    if (!decode(row, config, &error)) {
        FUZZ_CHECK(config == untouched);
        FUZZ_CHECK(error.contains(row.Niveau));
        return;
    }
    FUZZ_CHECK(error.isEmpty());
    FUZZ_CHECK(config.Name == row.Niveau);
    // Not every record keeps FICHIER (the hula-hoop has none, the pac-man
    // turns it into a path); those that do keep it as read.
    if constexpr (requires { config.Fichier; })
        FUZZ_CHECK(config.Fichier == row.Fichier);

    const QString encoded = encode(config);
    if (canonical)
        FUZZ_CHECK(encoded == param);
    Config again = untouched;
    FUZZ_CHECK(decode(LevelRow{row.Niveau, encoded, row.Fichier}, again, nullptr));
    FUZZ_CHECK(again == normalise(config));
    FUZZ_CHECK(encode(again) == encoded);
}

} // namespace Fuzz
