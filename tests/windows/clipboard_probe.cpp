// Lists the formats on the Windows clipboard by name, one a line, as another program sees them:
// a registered format by its registered name, a standard one by its CF_ name. The DWORD of the
// history formats follows their name ("CanIncludeInClipboardHistory = 0"), and the text its
// size in characters; the text itself is never printed.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::string formatName(UINT format)
{
    wchar_t name[256] = {};
    if (GetClipboardFormatNameW(format, name, 256) > 0)
        return utf8(name);
    switch (format) {
    case CF_TEXT:
        return "CF_TEXT";
    case CF_OEMTEXT:
        return "CF_OEMTEXT";
    case CF_UNICODETEXT:
        return "CF_UNICODETEXT";
    case CF_LOCALE:
        return "CF_LOCALE";
    default:
        return "#" + std::to_string(format);
    }
}

} // namespace

int main()
{
    bool opened = false;
    for (int attempt = 0; attempt < 50 && !opened; ++attempt) {
        opened = OpenClipboard(nullptr);
        if (!opened)
            Sleep(20);
    }
    if (!opened) {
        std::fprintf(stderr, "the clipboard cannot be opened (error %lu)\n", GetLastError());
        return 2;
    }
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        const std::string name = formatName(format);
        std::string line = name;
        HANDLE data = GetClipboardData(format);
        const auto *bytes = data ? static_cast<const unsigned char *>(GlobalLock(data)) : nullptr;
        if (bytes) {
            const SIZE_T size = GlobalSize(data);
            if ((name == "CanIncludeInClipboardHistory" || name == "CanUploadToCloudClipboard") &&
                size >= sizeof(DWORD)) {
                DWORD value = 0;
                memcpy(&value, bytes, sizeof value);
                line += " = " + std::to_string(value);
            } else if (format == CF_UNICODETEXT) {
                line += " (" + std::to_string(wcslen(reinterpret_cast<const wchar_t *>(bytes))) +
                        " characters)";
            }
            GlobalUnlock(data);
        }
        std::printf("%s\n", line.c_str());
    }
    CloseClipboard();
    return 0;
}
