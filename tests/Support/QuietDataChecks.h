#pragma once
// Failed data checks kept off stderr, for a test that fails them on purpose: made, it starts from no
// reports; gone, the checks log again and their reports are cleared. A fixture holds one as its last member
// (made after the others, gone before them); a test body holds one for its own scope.

namespace Corvane::Core::Testing
{

class QuietDataChecks
{
public:
    QuietDataChecks();
    ~QuietDataChecks();
    QuietDataChecks(const QuietDataChecks&) = delete;
    QuietDataChecks& operator=(const QuietDataChecks&) = delete;
};

} // namespace Corvane::Core::Testing
