// Form91: the comment template editor page.
#pragma once

#include <QWidget>


namespace tavelin {

class Form91 : public QWidget {
    Q_OBJECT
public:
    explicit Form91(QWidget* parent = nullptr);

};

// Shows the template editor with the templates of the template file.
void OpenTemplateEditor();

}  // namespace tavelin
