#pragma once

// How a category's questions are asked; each style has its own screen in the play area.
enum class QuizStyle {
    None,      // no category: nothing is shown
    Picture,   // a picture and four answers (QuestionEntity)
    Spelling,  // a picture and letter buttons (AlphabateEntity)
    Text,      // a question and four answers (QueAnsEntity)
};
