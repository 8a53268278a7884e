#pragma once

#include <string>
#include <vector>

#include "data/question_entity.h"
#include "platform/engine/action.h"
#include "platform/ui/raw_image.h"
#include "quiz/answer_quiz.h"
#include "quiz/quiz_picture.h"

// The picture quiz: a picture and four answers. Its bomb answers for the player only when it
// hid the third button.
class QuestionArea : public AnswerQuiz {
public:
    static engine::Action<> SetLevelDetail;

    // Shown until the picture is in place.
    engine::Node* loadingObject = nullptr;
    ui::RawImage* img = nullptr;

    void Awake() override;

protected:
    int TakeQuestions(int category) override;
    void QuestionList() override;
    void BeforeQuestion() override;
    void ShowQuestion() override;
    bool BombAnswers(int p) const override { return p == 3; }
    void RaiseLevelDetail() override { SetLevelDetail.Raise(); }

private:
    std::vector<QuestionEntity> que;
    std::string imagePath;
    std::string imgName;
    QuizPicture picture_;
};
