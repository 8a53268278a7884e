#pragma once

#include <string>
#include <vector>

#include "data/que_ans_entity.h"
#include "platform/engine/action.h"
#include "quiz/answer_quiz.h"

// The text quiz: a written question and four answers. Its bomb answers for the player once it
// reaches the third button or finds nothing left to hide.
class AnsQueArea : public AnswerQuiz {
public:
    static engine::Action<> SetLevelDetail;

    ui::Text* question = nullptr;

    void Awake() override;

protected:
    int TakeQuestions(int category) override;
    void QuestionList() override;
    void ShowQuestion() override { question->text = questionName; }
    bool BombAnswers(int p) const override { return p >= 3; }
    void RaiseLevelDetail() override { SetLevelDetail.Raise(); }

private:
    std::vector<QueAnsEntity> que;
    std::string questionName;
};
