#pragma once

// Why a language-model request gave no answer. Carries no text: callers word
// their own messages.
enum class IntelligenceError {
    // The model does not handle the language of the request.
    UnsupportedLanguage,
    // Anything else: no server, a timeout, an answer outside its schema.
    Failed,
};
