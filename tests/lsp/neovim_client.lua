-- Neovim's own client (vim.lsp.start_client) against "hexmonger lsp", with
-- no configuration of the user's: the fixture project's shop.ccs is opened
-- and the server's answers are read back as a user's Neovim would get them.
-- Prints "ok: ..." for each step; ends with status 1 at the first that fails.

local program = os.getenv("HEXMONGER")
local root = os.getenv("PROJECT")

local function fail(words)
  io.stderr:write("FAILED: " .. words .. "\n")
  vim.cmd("cquit 1")
end

local function ok(words)
  io.stdout:write("ok: " .. words .. "\n")
end

local function messages(buf)
  local all = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    table.insert(all, d.lnum .. ":" .. d.col .. " " .. d.message)
  end
  return table.concat(all, "\n")
end

vim.cmd("edit " .. root .. "/ccscript/shop.ccs")
local buf = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({ name = "hexmonger", cmd = { program, "lsp" }, root_dir = root })
if not id then fail("the client did not start") end
vim.lsp.buf_attach_client(buf, id)
local client = vim.lsp.get_client_by_id(id)

-- Diagnostics: the unknown code 18 0B on line 7.
if not vim.wait(45000, function() return messages(buf):find("no such code") ~= nil end, 20) then
  fail("no diagnostics; got: " .. messages(buf))
end
local first = vim.diagnostic.get(buf)[1]
if first.lnum ~= 6 or first.col ~= 16 then fail("diagnostic at " .. first.lnum .. ":" .. first.col) end
ok("diagnostics: " .. messages(buf))

local function ask(method, line, col, extra)
  vim.api.nvim_win_set_cursor(0, { line, col })
  local params = vim.lsp.util.make_position_params(0, client.offset_encoding)
  for k, v in pairs(extra or {}) do params[k] = v end
  local answer, err = client.request_sync(method, params, 5000, buf)
  if not answer or answer.err then fail(method .. ": " .. vim.inspect(err or answer)) end
  return answer.result
end

-- Hover on the code [1D 0E FF 50] (line 3): what the game does with it.
local hover = ask("textDocument/hover", 3, 26)
local said = hover and hover.contents and hover.contents.value or ""
if not said:find("Goddess Ribbon") then fail("hover said: " .. said) end
ok("hover: " .. said:gsub("\n", " "))

-- Completion after "goto(" on line 7: the commands and labels, the file's own among them.
local completion = ask("textDocument/completion", 7, 29)
local labels = {}
for _, item in ipairs(completion.items or completion) do labels[item.label] = true end
if not (labels["baker_hello"] and labels["goto"] and labels["sign"]) then
  fail("completion lacks baker_hello, goto or sign")
end
ok("completion: baker_hello, goto, sign among " .. #(completion.items or completion))

-- Definition of sign.sign_text (line 7), in the other file.
local definition = ask("textDocument/definition", 7, 36)
local location = definition[1] or definition
if not (location.uri and location.uri:find("town/sign.ccs$") and location.range.start.line == 2) then
  fail("definition: " .. vim.inspect(definition))
end
ok("definition: " .. location.uri .. ":" .. location.range.start.line)

-- An edit: the unknown code becomes one whose item is past the game's table.
vim.api.nvim_buf_set_lines(buf, 6, 7, false, { '    "@All gone.[1D 0E 00 FFFF]" goto(sign.sign_text)' })
if not vim.wait(45000, function()
  local now = messages(buf)
  return now:find("no such code") == nil and now:find("past the game.s table") ~= nil
end, 20) then
  fail("diagnostics after the edit: " .. messages(buf))
end
ok("diagnostics after an edit: " .. messages(buf))

client.stop()
vim.wait(2000, function() return client.is_stopped() end, 20)
vim.cmd("qa!")
