#include "settings/SettingsRecord.h"

#include "listing/ListingSettings.h"

namespace lexfold::settings {

namespace {

constexpr Field kTextFields[] = {Field::DirPrefix,   Field::DirPostfix, Field::FilePrefix,
                                 Field::FilePostfix, Field::FilterText, Field::DirTemplate,
                                 Field::FileTemplate};
constexpr Field kFlagFields[] = {Field::HideExtension, Field::DontListDirs, Field::UseFilter,
                                 Field::Active, Field::Advanced};

// Works for const and non-const settings alike.
template <class S> auto textOf(S &s, Field f) -> decltype(&s.dirPrefix)
{
    switch (f) {
    case Field::DirPrefix:
        return &s.dirPrefix;
    case Field::DirPostfix:
        return &s.dirPostfix;
    case Field::FilePrefix:
        return &s.filePrefix;
    case Field::FilePostfix:
        return &s.filePostfix;
    case Field::FilterText:
        return &s.filterText;
    case Field::DirTemplate:
        return &s.dirTemplate;
    case Field::FileTemplate:
        return &s.fileTemplate;
    default:
        return nullptr;
    }
}

template <class S> auto flagOf(S &s, Field f) -> decltype(&s.hideExtension)
{
    switch (f) {
    case Field::HideExtension:
        return &s.hideExtension;
    case Field::DontListDirs:
        return &s.dontListDirs;
    case Field::UseFilter:
        return &s.useFilter;
    case Field::Active:
        return &s.active;
    case Field::Advanced:
        return &s.advanced;
    default:
        return nullptr;
    }
}

} // namespace

void ListingSettingsSink::text(Field field, const std::string &value)
{
    if (std::string *t = textOf(target_, field)) {
        *t = value;
    }
}

void ListingSettingsSink::flag(Field field, bool value)
{
    if (bool *b = flagOf(target_, field)) {
        *b = value;
    }
}

MemoryStream writeRecord(const listing::ListingSettings &settings)
{
    MemoryStream stream;
    StreamWriteInteger(stream, kRecordVersion);
    for (Field f : kTextFields) {
        StreamWriteString(stream, *textOf(settings, f));
    }
    for (Field f : kFlagFields) {
        StreamWriteBoolean(stream, *flagOf(settings, f));
    }
    return stream;
}

std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink)
{
    const std::int32_t version = StreamReadInteger(stream);
    if (version <= 0) {
        return version;
    }
    for (Field f : kTextFields) {
        sink.text(f, StreamReadString(stream));
    }
    for (Field f : kFlagFields) {
        sink.flag(f, StreamReadBoolean(stream));
    }
    return version;
}

std::string untilZeroByte(const std::string &value)
{
    return value.substr(0, value.find('\0'));
}

} // namespace lexfold::settings
