#include "OutputFile.h"

namespace velmora::files {

std::string_view refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::PlantedLink:
        return "It is a link that another user put in a shared folder";
    case Refusal::OtherOwner:
        return "It belongs to another user";
    case Refusal::NotRegularFile:
        return "It is not a regular file";
    case Refusal::Link:
        return "It is a link";
    }
    return {};
}

OutputFileError::OutputFileError(Stage stage, Refusal refusal)
    : std::runtime_error(std::string(refusalText(refusal))), m_stage(stage), m_refusal(refusal),
      m_reason(refusalText(refusal))
{}

OutputFileError::OutputFileError(Stage stage, const std::string &context, unsigned long code)
    : std::runtime_error(context.empty() ? systemErrorText(code)
                                         : context + ": " + systemErrorText(code)),
      m_stage(stage), m_reason(systemErrorText(code))
{}

} // namespace velmora::files
