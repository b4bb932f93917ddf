#include "Platform/Win32/StructuredExceptionGuard.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cxxabi.h>
#include <exception>
#include <sys/mman.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace
{

constexpr std::size_t BODY_STACK_SIZE = 16u << 20;
constexpr std::size_t STACK_GUARD_SIZE = 64u << 10;
constexpr std::size_t SIGNAL_STACK_SIZE = 256u << 10;
constexpr int GUARDED_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t GUARDED_SIGNAL_COUNT = sizeof(GUARDED_SIGNALS) / sizeof(GUARDED_SIGNALS[0]);

struct GuardState
{
    bool m_bActive = false;
    int (*m_pBody)(void*) = nullptr;
    void* m_pContext = nullptr;
    int (*m_pFilter)(const EXCEPTION_POINTERS*) = nullptr;
    int m_iHandlerResult = 0;
    int m_iBodyResult = 0;
    std::atomic<bool> m_bCrashing{false};

    struct sigaction m_aPreviousActions[GUARDED_SIGNAL_COUNT] = {};
    stack_t m_oPreviousSignalStack{};
    std::terminate_handler m_pPreviousTerminate = nullptr;

    ucontext_t m_oCallerContext{};
    ucontext_t m_oBodyContext{};
    void* m_pCallerFakeStack = nullptr; // AddressSanitizer's bookkeeping of the caller's stack
    const void* m_pCallerStackBottom = nullptr;
    std::size_t m_uCallerStackSize = 0;

    // Fatal signals run on this stack, so that a stack overflow still reaches the filter.
    alignas(16) char m_aSignalStack[SIGNAL_STACK_SIZE]{};
};

constinit GuardState s_oGuard;

// The one filter call of a crash. A crash inside the filter (a fault, or a throw, which ends in terminate)
// comes back here and goes straight out.
[[noreturn]] void ReportCrash(const EXCEPTION_POINTERS& oPointers)
{
    if (!s_oGuard.m_bCrashing.exchange(true) && s_oGuard.m_pFilter)
    {
        s_oGuard.m_pFilter(&oPointers);
    }
    _exit(s_oGuard.m_iHandlerResult);
}

void OnFatalSignal(int iSignal, siginfo_t*, void*)
{
    ReportCrash(EXCEPTION_POINTERS{iSignal, nullptr, nullptr});
}

// The current exception's type, readable ("std::runtime_error"); kept until the process ends.
const char* CurrentExceptionTypeName()
{
    const std::type_info* pType = abi::__cxa_current_exception_type();
    if (!pType)
    {
        return nullptr;
    }
    int iStatus = 0;
    const char* szName = abi::__cxa_demangle(pType->name(), nullptr, nullptr, &iStatus);
    return iStatus == 0 ? szName : pType->name();
}

// Called by std::terminate, still on the stack of the throw: the exception found no handler in the body.
[[noreturn]] void OnTerminate()
{
    EXCEPTION_POINTERS oPointers{0, nullptr, nullptr};
    const std::exception_ptr pException = std::current_exception();
    if (pException)
    {
        try
        {
            std::rethrow_exception(pException);
        }
        catch (const std::exception& oException)
        {
            oPointers.szExceptionType = CurrentExceptionTypeName();
            oPointers.szWhat = oException.what();
        }
        catch (...)
        {
            oPointers.szExceptionType = CurrentExceptionTypeName();
        }
    }
    ReportCrash(oPointers);
}

void InstallHandlers()
{
    stack_t oSignalStack{};
    oSignalStack.ss_sp = s_oGuard.m_aSignalStack;
    oSignalStack.ss_size = sizeof(s_oGuard.m_aSignalStack);
    sigaltstack(&oSignalStack, &s_oGuard.m_oPreviousSignalStack);

    // SA_NODEFER: a fault inside the filter must re-enter the handler, not kill the process outright.
    struct sigaction oAction = {};
    oAction.sa_sigaction = OnFatalSignal;
    oAction.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&oAction.sa_mask);
    for (std::size_t i = 0; i < GUARDED_SIGNAL_COUNT; ++i)
    {
        sigaction(GUARDED_SIGNALS[i], &oAction, &s_oGuard.m_aPreviousActions[i]);
    }
    s_oGuard.m_pPreviousTerminate = std::set_terminate(OnTerminate);
}

void RestoreHandlers()
{
    std::set_terminate(s_oGuard.m_pPreviousTerminate);
    for (std::size_t i = 0; i < GUARDED_SIGNAL_COUNT; ++i)
    {
        sigaction(GUARDED_SIGNALS[i], &s_oGuard.m_aPreviousActions[i], nullptr);
    }
    sigaltstack(&s_oGuard.m_oPreviousSignalStack, nullptr);
}

// AddressSanitizer has to be told which stack is current, or it misjudges frames after a throw.
void EnterBodyStack([[maybe_unused]] void* pStack, [[maybe_unused]] std::size_t uSize)
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_start_switch_fiber(&s_oGuard.m_pCallerFakeStack, pStack, uSize);
#endif
}

void OnBodyStackEntered()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(nullptr, &s_oGuard.m_pCallerStackBottom, &s_oGuard.m_uCallerStackSize);
#endif
}

void LeaveBodyStack()
{
#if defined(__SANITIZE_ADDRESS__)
    // Null: the body's stack is finished with, so its fake frames can go.
    __sanitizer_start_switch_fiber(nullptr, s_oGuard.m_pCallerStackBottom, s_oGuard.m_uCallerStackSize);
#endif
}

void OnCallerStackResumed()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_finish_switch_fiber(s_oGuard.m_pCallerFakeStack, nullptr, nullptr);
#endif
}

// The first function on the body's stack. Unwinding ends here, so an escaping exception calls terminate.
void RunBodyOnItsStack()
{
    OnBodyStackEntered();
    s_oGuard.m_iBodyResult = s_oGuard.m_pBody(s_oGuard.m_pContext);
    LeaveBodyStack();
}

// A stack with an inaccessible guard zone below it, so that an overflow faults instead of overwriting.
char* MapBodyStack()
{
    void* pMapping = mmap(nullptr, STACK_GUARD_SIZE + BODY_STACK_SIZE, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (pMapping == MAP_FAILED)
    {
        return nullptr;
    }
    mprotect(pMapping, STACK_GUARD_SIZE, PROT_NONE);
    return static_cast<char*>(pMapping) + STACK_GUARD_SIZE;
}

void UnmapBodyStack(char* pStack)
{
    munmap(pStack - STACK_GUARD_SIZE, STACK_GUARD_SIZE + BODY_STACK_SIZE);
}

void RunBodyOnStack(char* pStack)
{
    getcontext(&s_oGuard.m_oBodyContext);
    s_oGuard.m_oBodyContext.uc_stack.ss_sp = pStack;
    s_oGuard.m_oBodyContext.uc_stack.ss_size = BODY_STACK_SIZE;
    s_oGuard.m_oBodyContext.uc_link = &s_oGuard.m_oCallerContext;
    makecontext(&s_oGuard.m_oBodyContext, RunBodyOnItsStack, 0);
    EnterBodyStack(pStack, BODY_STACK_SIZE);
    swapcontext(&s_oGuard.m_oCallerContext, &s_oGuard.m_oBodyContext);
    OnCallerStackResumed();
}

} // namespace

int StructuredExceptionGuard::Run(int (*pBody)(void*), void* pContext,
                                  int (*pFilter)(const EXCEPTION_POINTERS*), int iHandlerResult)
{
    if (s_oGuard.m_bActive)
    {
        return pBody(pContext);
    }
    s_oGuard.m_bActive = true;
    s_oGuard.m_pBody = pBody;
    s_oGuard.m_pContext = pContext;
    s_oGuard.m_pFilter = pFilter;
    s_oGuard.m_iHandlerResult = iHandlerResult;
    s_oGuard.m_bCrashing.store(false);

    InstallHandlers();
    char* pStack = MapBodyStack();
    if (pStack)
    {
        RunBodyOnStack(pStack);
        UnmapBodyStack(pStack);
    }
    else
    {
        // No stack to spare: the signals stay guarded, but an escaping exception meets the caller's handlers.
        s_oGuard.m_iBodyResult = pBody(pContext);
    }
    RestoreHandlers();

    s_oGuard.m_bActive = false;
    return s_oGuard.m_iBodyResult;
}
