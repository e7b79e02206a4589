#include "cli/CliOptions.h"
#include "cli/OptionTable.h"
#include "cli/PasswordWriter.h"
#include "cli/PolicyMessage.h"
#include "files/OutputFile.h"
#include "policy/PolicyError.h"
#include "process/BinaryStreams.h"
#include "process/DllSearch.h"
#include "process/DumpProtection.h"
#include "process/WriteFailureSignals.h"
#include "random/RandomSource.h"
#include "random/SecretMemory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "VelmoraVersion.h"

namespace {

int fail(int status, const std::string &message)
{
    (void)std::fprintf(stderr, "velmora-cli: %s\n", message.c_str());
    return status;
}

void noteMissingProtection(const char *sentence)
{
    (void)std::fprintf(stderr, "velmora-cli: note: %s; carrying on\n", sentence);
}

int run(int argc, char *argv[])
{
    using namespace velmora::cli;

    velmora::process::loadDllsFromSystemFolderOnly();
    // Before any password exists: no core file, no debugger of the same user.
    velmora::SecretMemory::onMissingProtection(noteMissingProtection);
    if (!velmora::process::keepOutOfDumps())
        noteMissingProtection("core dumps cannot be turned off");

    // A reader that goes away, or a file that reaches the size limit, must show up as a failed
    // write we can report and clean up after, not as a silent death by signal.
    velmora::process::reportBrokenPipeAsWriteFailure();
    velmora::process::reportFileSizeLimitAsWriteFailure();
    // Messages keep the same line ends as the output, for scripts that read both.
    velmora::process::writeStandardStreamsAsBytes();

    CliOptions options;
    try {
        options = CliOptions::parse(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const UsageError &error) {
        return fail(2,
                    std::string(error.what()) + "\nTry 'velmora-cli --help' for more information.");
    }

    try {
        switch (options.action) {
        case CliOptions::Action::Help:
            writeAll(STDOUT_FILENO, usageText());
            return 0;
        case CliOptions::Action::Version:
            writeAll(STDOUT_FILENO, VELMORA_CLI_VERSION_TEXT);
            return 0;
        case CliOptions::Action::Generate: {
            // With -o, the lines go to a file that takes the place of FILE only once they are
            // all written: a failure leaves FILE as it was.
            std::optional<velmora::files::OutputFile> file;
            if (!options.outputPath.empty()) {
                file.emplace(options.outputPath);
                if (!file->ownerOnly())
                    noteMissingProtection((options.outputPath +
                                           " is on a file system that keeps no permissions, so "
                                           "other users of this machine may be able to read it")
                                              .c_str());
            }
            const int fd = file ? file->fd() : STDOUT_FILENO;
            writePasswords(options, velmora::RandomSource::instance(), fd, STDERR_FILENO);
            if (file)
                file->commit();
            return 0;
        }
        }
    } catch (const velmora::PolicyError &error) {
        return fail(2, policyMessage(error, options));
    } catch (const velmora::files::OutputFileError &error) {
        return fail(1, "could not write to " + options.outputPath + ": " + error.what());
    } catch (const WriteError &error) {
        // The reader of standard output went away (velmora-cli -n 1000 | head -1).
        if (error.errorNumber() == EPIPE && options.outputPath.empty())
            velmora::process::endAtClosedPipe();
        return fail(1, "could not write to " +
                           (options.outputPath.empty() ? std::string("standard output")
                                                       : options.outputPath) +
                           ": " + error.what());
    } catch (const std::exception &error) {
        return fail(1, std::string("stopped: ") + error.what());
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const int status = run(argc, argv);
#if defined(VELMORA_QUICK_EXIT)
    // All output went out through write(2) and nothing needs releasing, so the exit handlers of
    // the C and C++ runtimes would only fault in their pages to do nothing: a tenth of the time
    // a one-password run spends on our side. (Not under the sanitizers, whose leak check is one.)
    std::_Exit(status);
#endif
    return status;
}
