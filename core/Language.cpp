/*
 * Maps Windows primary language identifiers to Qt locales through one fixed table, lists which
 * translation modules exist in a configuration folder, and swaps the application's translator.
 * Every lookup walks kLanguages in order. The installed translator lives in one function-local
 * static, so each switch can remove the previous translator before installing the next.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>
#include <memory>

namespace {

struct LanguageEntry
{
    int id;
    QLocale::Language language;
};

// Windows primary language identifiers of the languages we can ship.
constexpr LanguageEntry kLanguages[] = {
    {7, QLocale::German},  {9, QLocale::English},     {10, QLocale::Spanish},
    {12, QLocale::French}, {16, QLocale::Italian},    {19, QLocale::Dutch},
    {22, QLocale::Portuguese},
};

// Owns the translator currently installed in QCoreApplication; it stays empty until the first
// successful SetLanguageResource call.
std::unique_ptr<QTranslator>& currentTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// Both the listing and the loading build the path here, so they agree on one file name; e.g. id 12
// gives French, whose code is fr.
QString moduleFile(const QString& configPath, const QLocale& locale)
{
    const QString code = QLocale::languageToCode(locale.language());
    return QDir(configPath).filePath(QStringLiteral("velunor_%1.qm").arg(code));
}

} // namespace

QLocale LocaleForLanguageId(int id)
{
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.id == id)
            return QLocale(entry.language);
    }
    return QLocale::c();
}

int LanguageIdForLocale(const QLocale& locale)
{
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.language == locale.language())
            return entry.id;
    }
    return 0;
}

QList<LanguageModule> InstalledLanguageModules(const QString& configPath)
{
    QList<LanguageModule> modules;
    for (const LanguageEntry& entry : kLanguages) {
        const QLocale locale(entry.language);
        const QString file = moduleFile(configPath, locale);
        if (QFileInfo(file).isFile())
            modules.append({entry.id, locale.nativeLanguageName(), file});
    }
    return modules;
}

bool SetLanguageResource(const QString& configPath, int id)
{
    const QLocale locale = LocaleForLanguageId(id);
    if (locale.language() == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // The module is loaded first, so a missing or unreadable file returns false while the old
    // translator and default locale stay in place.
    if (!translator->load(moduleFile(configPath, locale)))
        return false;
    if (currentTranslator())
        QCoreApplication::removeTranslator(currentTranslator().get());
    QCoreApplication::installTranslator(translator.get());
    // The static takes ownership only once the translator is installed, so the translator outlives
    // its registration.
    currentTranslator() = std::move(translator);
    QLocale::setDefault(locale);
    return true;
}
