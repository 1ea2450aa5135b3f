/*
 * Builds the program's windows on the fake platform, rebuilds them for command-line options, and
 * reads and writes settings straight in the temporary store. Each new set of windows is handed the
 * same progress keeper.
 */
#include "testprogram.h"

namespace qvtest {

TestProgram::TestProgram(const QString& programFolder)
    : store(configRoot.path()),
      // No web site, as the program is built by default; a test may set one.
      platform{clock, audio, desktop, random, store, programFolder, QString()},
      forms(std::make_unique<qv::Forms>(platform, module1)) {
    forms->keepProgress(progress);
}

TestProgram::~TestProgram() {
    // The windows go first, before the platform and store they were built on are destroyed.
    forms.reset();
}

void TestProgram::startWith(const qv::StartOptions& options) {
    // The old windows are gone before the new ones are made, so two sets never exist at once.
    forms.reset();
    forms = std::make_unique<qv::Forms>(platform, module1, options);
    forms->keepProgress(progress);
}

qv::options::Keep TestProgram::keepingSettings() {
    return [this](const qv::Settings& record) { return forms->keepSettings(record); };
}

void TestProgram::storeDefaults() {
    for (const auto& key : qv::kSettingKeys)
        storeText(QString::fromLatin1(key.key), QString::fromLatin1(key.defaultText));
}

void TestProgram::useSettings(const QMap<QString, QString>& changed) {
    storeDefaults();
    for (auto it = changed.begin(); it != changed.end(); ++it)
        storeText(it.key(), it.value());
    // Stored values become the run's settings only here; storeText alone leaves module1 unchanged.
    qv::loadsettings(module1.settings, store);
}

void TestProgram::storeText(const QString& key, const QString& text) {
    store.writesetting(qv::kApplicationName, qv::kSettingsSection, key, text);
}

QString TestProgram::storedText(const QString& key) const {
    // An absent key reads back as <missing>, which tells it apart from an empty stored value.
    return store.readsetting(qv::kApplicationName, qv::kSettingsSection, key,
                             QStringLiteral("<missing>"));
}

}  // namespace qvtest
