;;; eglot_client.el --- Emacs's eglot against "hexmonger lsp", headless -*- lexical-binding: t -*-
;; The fixture project's shop.ccs is opened in a mode of its own, eglot
;; starts the server, and the answers are read back through eglot: the
;; diagnostics flymake gets, a hover, a completion, a definition in the
;; other file, and the diagnostics after an edit. Prints "ok: ..." for each
;; step; ends Emacs with status 1 at the first that fails.

(require 'eglot)
(require 'flymake)

(defvar hexmonger-program (getenv "HEXMONGER"))
;; A machine busy with the rest of the test suite answers slowly: every wait
;; is generous, and ends as soon as what it waits for is there.
(defvar hexmonger-patience 45)
(setq jsonrpc-default-request-timeout hexmonger-patience)
(defvar hexmonger-root (file-name-as-directory (getenv "PROJECT")))

(define-derived-mode ccscript-mode prog-mode "CCScript")

(defun fail (format &rest args)
  (princ (concat "FAILED: " (apply #'format format args) "\n") #'external-debugging-output)
  ;; What passed between eglot and the server, the end of it, to tell why.
  (let ((server (ignore-errors (eglot-current-server))))
    (when server
      (with-current-buffer (jsonrpc-events-buffer server)
        (princ (buffer-substring (max (point-min) (- (point-max) 4000)) (point-max))
               #'external-debugging-output))))
  (kill-emacs 1))

(defun ok (format &rest args)
  (princ (concat "ok: " (apply #'format format args) "\n")))

(defun wait-for (predicate seconds)
  "Runs timers and reads the server until PREDICATE holds or SECONDS pass."
  (let ((until (+ (float-time) seconds)))
    (while (and (not (funcall predicate)) (< (float-time) until))
      (accept-process-output nil 0.05))
    (funcall predicate)))

(defun said ()
  ;; Flymake asks eglot again: diagnostics that came before flymake first
  ;; asked are handed over then.
  (flymake-start)
  (accept-process-output nil 0.1)
  (mapconcat (lambda (d) (format "%d: %s" (flymake-diagnostic-beg d) (flymake-diagnostic-text d)))
             (flymake-diagnostics) "\n"))

(defun at (line column)
  (goto-char (point-min))
  (forward-line (1- line))
  (forward-char column))

(find-file (expand-file-name "ccscript/shop.ccs" hexmonger-root))
(ccscript-mode)
(let ((server (eglot (list 'ccscript-mode) (cons 'transient hexmonger-root) 'eglot-lsp-server
                     (list hexmonger-program "lsp") "ccscript")))
  (unless (wait-for (lambda () (eglot-managed-p)) hexmonger-patience)
    (fail "eglot does not manage the buffer"))
  (unless (wait-for (lambda () (string-match-p "no such code" (said))) hexmonger-patience)
    (fail "no diagnostics; got: %s" (said)))
  (ok "diagnostics: %s" (said))

  (at 3 26)
  (let* ((hover (jsonrpc-request server :textDocument/hover (eglot--TextDocumentPositionParams)))
         (contents (plist-get (plist-get hover :contents) :value)))
    (unless (and contents (string-match-p "Goddess Ribbon" contents))
      (fail "hover: %S" hover))
    (ok "hover: %s" (replace-regexp-in-string "\n" " " contents)))

  (at 7 29)
  (let* ((completion (jsonrpc-request server :textDocument/completion (eglot--TextDocumentPositionParams)))
         (labels (mapcar (lambda (item) (plist-get item :label)) (plist-get completion :items))))
    (unless (and (member "baker_hello" labels) (member "goto" labels) (member "sign" labels))
      (fail "completion: %S" labels))
    (ok "completion: baker_hello, goto, sign among %d" (length labels)))

  (at 7 36)
  (let* ((definition (jsonrpc-request server :textDocument/definition (eglot--TextDocumentPositionParams)))
         (location (if (vectorp definition) (aref definition 0) definition))
         (uri (plist-get location :uri)))
    (unless (and uri (string-match-p "town/sign\\.ccs\\'" uri))
      (fail "definition: %S" definition))
    (ok "definition: %s line %d" uri
        (plist-get (plist-get (plist-get location :range) :start) :line)))

  ;; An edit: the unknown code becomes one whose item is past the game's table.
  (at 7 16)
  (delete-char 5)
  (insert "1D 0E 00 FFFF")
  ;; eglot sends the change when Emacs is next idle; a batch Emacs never
  ;; is, so it is sent as that idle timer would send it.
  (eglot--signal-textDocument/didChange)
  (unless (wait-for (lambda ()
                      (let ((now (said)))
                        (and (not (string-match-p "no such code" now))
                             (string-match-p "past the game's table" now))))
                    hexmonger-patience)
    (fail "diagnostics after the edit: %s" (said)))
  (ok "diagnostics after an edit: %s" (said))
  (eglot-shutdown server))
(kill-emacs 0)
